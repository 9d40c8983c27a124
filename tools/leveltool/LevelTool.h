#pragma once
// The level tool's work, apart from its command line (tests call it directly):
//   unpack: a level asset ({"data": [pieces], "find": text}) -> the readable record (indented JSON)
//   pack:   a record -> a level asset, the compact record cut into pieces of 300 code points (a piece
//           never ends inside a UTF-8 sequence)
//   lint:   a record, or an asset holding one -> every problem found, with where it is
//   stats:  which object kinds the shipped levels use, and where
#include <string>
#include <vector>

namespace tools {

struct LintMessage {
  bool error = true;  // false: a warning (does not fail the lint)
  std::string where;  // "dat[2] (PullBar).scl.x", "" for the whole record
  std::string text;
};

// One object kind ("obn") and the levels that place it (rope-hung objects count too), by level name.
struct KindUse {
  std::string kind;
  std::vector<std::string> levels;
};

class LevelTool {
 public:
  static constexpr size_t kPieceLength = 300;

  // Pieces of at most `perPiece` code points each; the last holds the rest; none for an empty text.
  // Bytes that are not valid UTF-8 count one each and are never split from what follows them.
  static std::vector<std::string> CutPieces(const std::string& utf8, size_t perPiece = kPieceLength);

  // False with a one-line reason when the input cannot be used.
  static bool Unpack(const std::string& assetText, std::string& record, std::string& error);
  static bool Pack(const std::string& recordText, const std::string& find, std::string& asset, std::string& error);

  // Templates are looked up under the assets root ("ObjectIngame/" + "obn").
  static std::vector<LintMessage> Lint(const std::string& text);
  static size_t ErrorCount(const std::vector<LintMessage>& messages);
  static std::string Format(const std::string& file, const LintMessage& m);

  // Kind use over every level asset Lv_*.json in `levelsDir` (the assets' "LevelsHardData/"), most used
  // first, then by name. A level that cannot be read is named in `unreadable` and counted for nothing.
  static std::vector<KindUse> Stats(const std::string& levelsDir, std::vector<std::string>* unreadable = nullptr);
  // A table: kind, number of levels, the levels.
  static std::string FormatStats(const std::vector<KindUse>& uses);
};

}  // namespace tools
