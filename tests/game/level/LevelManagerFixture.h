#pragma once
// A booted level scene and small record fixtures for the level manager's tests.
#include <gtest/gtest.h>

#include <string>

#include "game/core/EventDispatcher.h"
#include "game/data/SaverData.h"
#include "support/LevelHarness.h"

namespace lmtest {

// An envelope with no objects; scalars written as the level tool writes them (decimal text).
inline std::string Envelope(const std::string& cdw, int ntg = 0, int arq = 0, int dt = 0) {
  return "{\"cdw\":\"" + cdw + "\",\"ntg\":\"" + std::to_string(ntg) + "\",\"arq\":\"" + std::to_string(arq) +
         "\",\"dt\":\"" + std::to_string(dt) + "\",\"dat\":[]}";
}

inline void Report(game::Condition type, game::Interactive what) {
  game::EventDispatcher::Instance().Dispatch(game::EventKey::EffectToObject(type, what));
}

inline void Engage(bool active) {
  game::EventDispatcher::Instance().Dispatch(game::EventKey::ActiveObject(nullptr, active));
}

class LevelManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.ok()) << h.error(); }

  // The player's progress: frontier, level shown by the manager, and the records' IQ.
  void Progress(int frontier, int iq = 100) {
    game::SaverData::SetLevelUnlocked(frontier);
    game::SaverData::SetIQ(iq);
    game::SaverData::SetNumberTimePlay(0);
  }
  void Load(const std::string& record, int index) {
    ASSERT_TRUE(h.LoadRecord(record, index));
    h.events().Clear();
  }

  pttest::LevelHarness h;
  game::LevelManager& m() { return h.manager(); }
};

}  // namespace lmtest
