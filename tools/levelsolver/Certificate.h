#pragma once
// A level's certificate: proof that a shipped level can be won (and from level 3 on lost), kept beside
// the levels in "LevelsProof/Lv_NNN.json" where the game does not look:
//   { "level": "Lv_012", "record": "<FNV-1a 64 of the record text, 16 hex digits>",
//     "win": "pin0 rope1", "lose": "pin1" }
// "lose" is null when none was found (levels 1 and 2 need none). The hash is over the record as the
// game reads it (the asset's pieces joined), so re-cutting the pieces keeps it and any edit breaks it.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/levelsolver/SolverAction.h"

namespace tools {

struct Certificate {
  std::string level;   // "Lv_012"
  std::string record;  // the record's hash, as RecordHash gives it
  std::vector<SolverAction> win;
  bool hasLose = false;
  std::vector<SolverAction> lose;
};

uint64_t Fnv1a64(const std::string& bytes);
// The hash of the record inside a level asset's text, 16 lowercase hex digits; false with a reason when
// the text is no level asset.
bool RecordHash(const std::string& assetText, std::string& hash, std::string& error);

std::string FormatCertificate(const Certificate& c);
// False with a reason when the text is not a certificate (not JSON, a key missing or of the wrong kind,
// an order naming no tool, a hash that is not 16 hex digits).
bool ParseCertificate(const std::string& text, Certificate& out, std::string& error);

// Whole file or nothing: written beside, then renamed over the old one.
bool WriteFileWhole(const std::string& path, const std::string& text, std::string& error);
bool ReadFileWhole(const std::string& path, std::string& text);

}  // namespace tools
