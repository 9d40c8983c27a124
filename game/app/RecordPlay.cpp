/*
 * Plays level records in a real headless game whose saves go to a throwaway folder. The
 * constructor clears process-wide game state, starts engine and game, and steps one frame so that
 * the level manager exists. Play hands that manager a record and advances the frames by hand. A
 * failed boot leaves an object that only carries its error, and Play then returns at once. Because
 * the game state is shared by the whole process, a second player made while one is alive would
 * clear the first one's state.
 */
#include "game/app/RecordPlay.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "game/app/GameApp.h"
#include "game/core/Bootstrap.h"
#include "game/core/SingletonRegistry.h"
#include "game/data/SaverData.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"

namespace game {

namespace {
// Process-wide game state a previous run may have left.
void ResetGlobals() {
  SingletonRegistry::ResetAll();
  Bootstrap::ResetForTests();
  SaverData::Reset();
  engine::Preferences::Main().Close();
}
}  // namespace

struct RecordPlayer::Impl {
  std::string dataDir;
  engine::Runtime runtime;
  bool ok = false;
  std::string error;
};

RecordPlayer::RecordPlayer(int width, int height) : impl_(std::make_unique<Impl>()) {
  ResetGlobals();
  std::string pattern = (std::filesystem::temp_directory_path() / "pintower-record-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the string must be writable and holds the real folder
  // name afterwards.
  if (!mkdtemp(pattern.data())) {
    impl_->error = "no temporary data folder";
    return;
  }
  impl_->dataDir = pattern;
  engine::RuntimeOptions o;
  o.headless = true;
  o.width = width;
  o.height = height;
  o.seed = 7;
  o.audio = false;
  if (!impl_->runtime.Init(o, &impl_->error)) return;
  GameOptions go;
  go.dataDir = impl_->dataDir;
  // With `level` left at 0 the scene comes up without starting a level, which leaves the first
  // build to Play.
  go.startScene = "level";
  if (!GameApp::Start(impl_->runtime, go, &impl_->error)) return;
  impl_->runtime.StepFrames(1);  // boot, the manager and the camera wake
  impl_->ok = LevelManager::Instance() != nullptr;
  if (!impl_->ok) impl_->error = "the level scene has no level manager";
}

RecordPlayer::~RecordPlayer() {
  // The runtime goes down first, while the services its objects may still use exist; the
  // preference store is closed before its folder is deleted.
  impl_->runtime.Shutdown();
  LevelManager::ResetLinks();
  ResetGlobals();
  if (!impl_->dataDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(impl_->dataDir, ec);
  }
}

bool RecordPlayer::ok() const { return impl_->ok; }
const std::string& RecordPlayer::error() const { return impl_->error; }

RecordPlayResult RecordPlayer::Play(const std::string& record, long frames) {
  RecordPlayResult r;
  r.booted = impl_->ok;
  if (!impl_->ok) return r;
  LevelManager* manager = LevelManager::Instance();
  if (!manager) return r;
  manager->LoadLevelRecord(record, 0);
  if (LevelData* level = manager->curLvlGO.Get()) {
    r.built = true;
    if (engine::GameObject* container = level->ObjectContainer())
      r.objects = int(container->transform().children().size());
  }
  // The frames are stepped even when no level was built; a count of zero or less plays none.
  for (; r.frames < frames; ++r.frames) impl_->runtime.StepFrames(1);
  return r;
}

RecordPlayResult PlayLevelRecordHeadless(const std::string& record, long frames) {
  RecordPlayer player;
  return player.Play(record, frames);
}

}  // namespace game
