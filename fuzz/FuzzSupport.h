#pragma once
// Shared by the fuzz targets: logs go nowhere (a fuzzer calls millions of times), and a failed check
// aborts so libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace fuzz {

inline void QuietLogs() {
  static engine::LogCapture* capture = nullptr;  // kept for the run: nothing is printed
  if (!capture) capture = new engine::LogCapture();
  capture->Clear();
}

inline void Check(bool ok, const char* what, const std::string& detail = "") {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n%s\n", what, detail.c_str());
  std::abort();
}

}  // namespace fuzz
