// The sounds the game ships: they all render, fit their length limits, do not clip, keep effects
// within 6 dB of the music and are told apart from one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "AudioMeasure.h"

using namespace engine;

namespace {

const std::vector<std::string> kEffects = {
    "levelPass",   "levelPassPrincess", "levelFail",      "princeDie",      "princeWin",
    "swordSlash",  "coinDrop1",         "coinDrop2",      "coinDrop3",      "coinDrop4",
    "magmaCollision", "magmaCollisionGround", "rockImpact", "princessHurt", "princessRescued",
    "metalImpact", "drawKey",           "trollDie",       "trollAtack",     "bugDie",
    "bugBite",     "clapWin",           "coinApply",      "freeze",         "click",
    // the level's feedback effects, played by bank name
    "pinWhoosh",   "pinThud",           "ropeSnap",       "killHit",        "confettiPop"};
const std::vector<std::string> kMusic = {"musicMenu", "musicLevel"};

class ShippedSounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    capture = new LogCapture();
    bank = new SoundBank();
    loaded = bank->LoadFolder(std::string(PT_ASSETS_DIR) + "/Sounds");
    bank->WaitAll();
    lines = capture->Lines();
    delete capture;
    capture = nullptr;
  }
  static void TearDownTestSuite() {
    delete bank;
    bank = nullptr;
  }
  static std::shared_ptr<AudioClip> Clip(const std::string& name) {
    auto c = bank->Get(name);
    EXPECT_TRUE(c) << name;
    return c;
  }
  static float QuietestMusicRms() {
    float r = 1;
    for (auto& m : kMusic) r = std::min(r, Clip(m)->Rms());
    return r;
  }

  static inline LogCapture* capture = nullptr;
  static inline SoundBank* bank = nullptr;
  static inline int loaded = 0;
  static inline std::vector<LogCapture::Line> lines;
};

TEST_F(ShippedSounds, EveryNamedSoundLoadsWithoutComplaint) {
  for (auto& l : lines) EXPECT_LT(int(l.level), int(LogLevel::Warning)) << l.text;
  std::vector<std::string> expected = kEffects;
  expected.insert(expected.end(), kMusic.begin(), kMusic.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(bank->Names(), expected);
  EXPECT_EQ(loaded, int(expected.size()));
}

// A bank that renders on its worker hands out each effect at this length before it has rendered.
TEST_F(ShippedSounds, EveryEffectsLengthIsKnownBeforeItRenders) {
  auto text = [](const std::string& name) {
    std::ifstream in(std::string(PT_ASSETS_DIR) + "/Sounds/" + name + ".json", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  };
  for (const std::string& name : kEffects) EXPECT_EQ(Synth::EffectFrames(text(name)), Clip(name)->Frames()) << name;
  for (const std::string& name : kMusic) EXPECT_EQ(Synth::EffectFrames(text(name)), 0u) << name << " is music";
}

TEST_F(ShippedSounds, EffectsAreShortWithAClearAttackAndNeverClip) {
  for (auto& name : kEffects) {
    auto c = Clip(name);
    ASSERT_TRUE(c);
    EXPECT_GT(c->Length(), 0.02) << name;
    EXPECT_LE(c->Length(), 0.6) << name;
    EXPECT_LE(c->Peak(), Synth::kPeakCeiling + 1e-4f) << name;
    // Clear attack: within the first 40 ms the sound is already within 12 dB of its loudest moment.
    auto env = audiotest::Envelope(c->samples);
    ASSERT_FALSE(env.empty()) << name;
    double loudest = *std::max_element(env.begin(), env.end());
    double early = *std::max_element(env.begin(), env.begin() + std::min<size_t>(4, env.size()));
    EXPECT_GT(early, loudest / 4) << name;
  }
}

TEST_F(ShippedSounds, MusicLoopsAreTwentyToFortySecondsAndNeverClip) {
  for (auto& name : kMusic) {
    auto c = Clip(name);
    ASSERT_TRUE(c);
    EXPECT_GE(c->Length(), 20.0) << name;
    EXPECT_LE(c->Length(), 40.0) << name;
    EXPECT_LE(c->Peak(), Synth::kPeakCeiling + 1e-4f) << name;
  }
}

// Measure: an effect's loudest 100 ms RMS window against the RMS of the quieter music loop.
TEST_F(ShippedSounds, NoEffectIsMoreThanSixDecibelsLouderThanTheMusic) {
  const float music = QuietestMusicRms();
  ASSERT_GT(music, 0.0f);
  for (auto& name : kEffects) {
    auto c = Clip(name);
    ASSERT_TRUE(c);
    float over = AudioClip::ToDb(c->MaxWindowRms(0.1)) - AudioClip::ToDb(music);
    EXPECT_LE(over, 6.0f) << name;
    // ...and none so quiet it would vanish under the music.
    EXPECT_GE(over, -12.0f) << name;
  }
}

// A click is a step far larger than the steps the waveform takes just around it.
TEST_F(ShippedSounds, MusicSeamIsNoLargerAStepThanItsNeighbours) {
  for (auto& name : kMusic) {
    auto c = Clip(name);
    ASSERT_TRUE(c);
    const auto& s = c->samples;
    const size_t n = s.size(), near = 88;  // 2 ms each side
    float local = 0;
    for (size_t i = 1; i < near; ++i) {
      local = std::max(local, std::fabs(s[i] - s[i - 1]));
      local = std::max(local, std::fabs(s[n - i] - s[n - i - 1]));
    }
    EXPECT_LE(std::fabs(s.front() - s.back()), 3 * local + 1e-4f) << name;
  }
}

// Calmer means fewer note starts per second: count 10 ms blocks that jump 3 dB above the block before.
TEST_F(ShippedSounds, MenuMusicIsCalmerThanLevelMusic) {
  auto onsets = [](const AudioClip& c) {
    auto env = audiotest::Envelope(c.samples);
    int n = 0;
    for (size_t i = 1; i < env.size(); ++i) n += env[i] > 1.41 * env[i - 1] ? 1 : 0;
    return n / c.Length();
  };
  double menu = onsets(*Clip("musicMenu")), level = onsets(*Clip("musicLevel"));
  EXPECT_LT(menu * 1.5, level) << "menu " << menu << "/s, level " << level << "/s";
}

TEST_F(ShippedSounds, EffectsAreDistinctFromOneAnother) {
  std::vector<std::vector<double>> prints;
  for (auto& name : kEffects) prints.push_back(audiotest::Fingerprint(Clip(name)->samples));
  for (size_t a = 0; a < kEffects.size(); ++a) {
    for (size_t b = a + 1; b < kEffects.size(); ++b) {
      EXPECT_LT(audiotest::Cosine(prints[a], prints[b]), 0.9) << kEffects[a] << " vs " << kEffects[b];
    }
  }
}

}  // namespace
