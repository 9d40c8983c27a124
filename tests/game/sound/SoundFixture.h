#pragma once
// The real game booted headless with no scene, and its sound manager built from the shipped template.
// Voices are read from the runtime's mixer (no device is ever opened).
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "game/core/SoundManager.h"
#include "support/GameHarness.h"

namespace sound_test {

class SoundFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.ok()) << h.error();
    sm = game::SoundManager::Instance();
    ASSERT_TRUE(sm);
    ASSERT_TRUE(sm->soundEffect && sm->backgroundMusic && sm->backgroundIngame);
  }

  engine::AudioMixer& mixer() { return engine::AudioSystem::Get()->mixer(); }
  int voices() { return mixer().ActiveVoiceCount(); }
  engine::AudioSource& effect() { return *sm->soundEffect; }
  engine::AudioSource& menu() { return *sm->backgroundMusic; }
  engine::AudioSource& level() { return *sm->backgroundIngame; }

  engine::LogCapture log;  // from before the manager exists, so its creation is seen too
  pttest::GameHarness h{"none"};
  game::SoundManager* sm = nullptr;
};

}  // namespace sound_test
