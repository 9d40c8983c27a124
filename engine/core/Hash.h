#pragma once
// FNV-1a, 64 bits: a quick, stable hash for cache keys, record fingerprints and seeds; never for secrets.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;

inline uint64_t Fnv1a64(const void* data, size_t bytes, uint64_t h = kFnvOffset) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

inline uint64_t Fnv1a64(std::string_view s, uint64_t h = kFnvOffset) { return Fnv1a64(s.data(), s.size(), h); }

}  // namespace engine
