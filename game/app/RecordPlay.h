#pragma once
// One entry point for hostile level records: boot the game headless on a data folder of its own, build
// the record as a level and play it for some frames. Tests of the record guards and the fuzz target call
// it; whatever the record holds, it must come back (no crash, bounded time and memory).
//
//   game::RecordPlayer player;                 // boots once
//   game::RecordPlayResult r = player.Play(text, 120);
//   game::PlayLevelRecordHeadless(text, 120);  // a fresh boot per record, so a finding reproduces alone
#include <memory>
#include <string>

namespace game {

struct RecordPlayResult {
  bool booted = false;  // the engine and the game started
  bool built = false;   // a level root exists after the build
  int objects = 0;      // placed objects under the level's container after the build
  long frames = 0;      // frames played
};

class RecordPlayer {
 public:
  // Boots the engine headless (no display, audio or network) into the level scene, with a temporary
  // data folder that goes with the player.
  RecordPlayer(int width = 540, int height = 960);
  ~RecordPlayer();
  RecordPlayer(const RecordPlayer&) = delete;
  RecordPlayer& operator=(const RecordPlayer&) = delete;

  bool ok() const;
  const std::string& error() const;
  // Builds `record` (the level record's JSON text) as level 1 and plays `frames` frames on the fixed
  // clock. A previous record's level goes first.
  RecordPlayResult Play(const std::string& record, long frames);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

RecordPlayResult PlayLevelRecordHeadless(const std::string& record, long frames);

}  // namespace game
