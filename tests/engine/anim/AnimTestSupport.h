#pragma once
// Shared by the animation tests: the fixture rig and controllers under tests/engine/anim/fixtures.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Assets.h"

namespace animtest {

inline std::string FixtureRoot() { return (std::filesystem::path(PT_TESTS_DIR "/engine/anim") / "fixtures").string(); }

// Points the asset store at the fixtures while it lives; caches are emptied both ways.
class FixtureAssets {
 public:
  FixtureAssets() : saved_(engine::Assets::Root()) {
    engine::Assets::SetRoot(FixtureRoot());
    Clear();
  }
  ~FixtureAssets() {
    engine::Assets::SetRoot(saved_);
    Clear();
  }
  FixtureAssets(const FixtureAssets&) = delete;
  FixtureAssets& operator=(const FixtureAssets&) = delete;

 private:
  static void Clear() {
    engine::SkeletonData::ClearCache();
    engine::AnimatorController::ClearCache();
  }
  std::string saved_;
};

inline std::shared_ptr<const engine::SkeletonData> TinyRig() {
  FixtureAssets assets;
  return engine::SkeletonData::Load("Anim/Tiny");
}

}  // namespace animtest
