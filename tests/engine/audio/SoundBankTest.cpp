/*
 * Each test writes a small folder of good and bad sound descriptions, loads it into a bank and
 * checks what the bank hands out, logs and drops. The load modes decide when samples appear: at
 * once, on a worker, or never for skipped music. A clip that is still pending already has its
 * final length, so the tests play it through a mixer they advance by hand and then check that the
 * same clip object later holds samples. Failures on the worker surface only when the bank is
 * polled or waited on, and a log capture records them.
 */
#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <fstream>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Every test starts from the same seven files, of which three are usable sounds: beep, hiss and
// tune. The rest cover a tune without tracks, cut-off JSON, another file type and a subfolder.
class SoundBankFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side from writing to, or deleting, each
    // other's folder.
    dir = std::filesystem::temp_directory_path() / ("pt_bank_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "nested");
    Write("beep.json", R"({"voices": [{"wave": "square", "freq": 600, "length": 0.1}]})");
    Write("hiss.json", R"({"voices": [{"wave": "noise", "length": 0.2}]})");
    // One bar at 120 beats a minute is four beats of half a second, which is the 2.0 s the tests
    // expect of this tune.
    Write("tune.json", R"({"tempo": 120, "bars": 1, "instruments": {"p": {"wave": "sine"}},
                         "tracks": [{"instrument": "p", "notes": "1 3 5 8"}]})");
    // Its length can be read, so a deferred load counts it; with no instruments or tracks it fails
    // once rendered. broken.json, cut off in the middle, is not counted in either mode.
    Write("badtune.json", R"({"tempo": 120, "bars": 1, "instruments": {}, "tracks": []})");
    Write("broken.json", R"({"voices": [)");
    Write("notes.txt", "not a sound");
    Write("nested/deep.json", R"({"voices": [{"wave": "sine", "freq": 300}]})");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

  std::filesystem::path dir;
};

TEST_F(SoundBankFolder, LoadsEveryGoodSoundOfTheFolderByFileName) {
  for (bool background : {true, false}) {
    LogCapture log;
    SoundBank bank;
    int taken = bank.LoadFolder(dir.string(), background);
    EXPECT_EQ(taken, background ? 4 : 3) << "music still rendering counts until it fails";
    // No poll or wait comes before this, yet badtune must be missing in the background round too.
    EXPECT_EQ(bank.Names(), (std::vector<std::string>{"beep", "hiss", "tune"}));
    auto tune = bank.Get("tune");
    ASSERT_TRUE(tune);
    EXPECT_EQ(tune->name, "tune");
    EXPECT_NEAR(tune->Length(), 2.0, 1e-3);
    EXPECT_EQ(bank.Get("beep")->name, "beep");
    EXPECT_TRUE(log.Contains("broken.json"));
    EXPECT_TRUE(log.Contains("badtune.json"));
    EXPECT_FALSE(log.Contains("notes.txt"));
    EXPECT_FALSE(bank.Has("deep"));
  }
}

TEST_F(SoundBankFolder, MissingNamesAndFoldersWarnAndAnswerNothing) {
  SoundBank bank;
  LogCapture log;
  EXPECT_EQ(bank.LoadFolder((dir / "absent").string()), 0);
  EXPECT_TRUE(log.Contains("[SoundBank]", LogLevel::Warning));
  log.Clear();
  EXPECT_EQ(bank.Get("nothing"), nullptr);
  EXPECT_TRUE(log.Contains("no sound 'nothing'", LogLevel::Warning));
  // Cleared so that the empty log below proves Has stays quiet about a missing name, where Get
  // warns.
  log.Clear();
  EXPECT_FALSE(bank.Has("nothing"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SoundBankFolder, AddedClipsReplaceLoadedOnes) {
  LogCapture log;
  SoundBank bank;
  bank.LoadFolder(dir.string(), false);
  auto mine = std::make_shared<AudioClip>("beep", std::vector<float>(10, 0.1f));
  bank.Add(mine);
  // A null clip must be ignored and leave the clip added just before in place.
  bank.Add(nullptr);
  EXPECT_EQ(bank.Get("beep"), mine);
}

// The bank is declared after the log, so it is destroyed first, with its worker possibly still
// busy, while the capture still exists. The test passes if this neither crashes nor hangs.
TEST_F(SoundBankFolder, DestroyingTheBankWhileMusicRendersIsSafe) {
  LogCapture log;
  SoundBank bank;
  bank.LoadFolder(dir.string(), true);
}

// Music nobody waits for: its clip exists at once with its final length and plays silent, on the
// mixer's clock, until its samples are put in.
TEST_F(SoundBankFolder, MusicPlaysSilentAtItsLengthUntilItsSamplesArrive) {
  LogCapture log;
  SoundBank skipped;
  // The four are beep, hiss, tune and badtune, which is never rendered here and so never found
  // out.
  EXPECT_EQ(skipped.LoadFolder(dir.string(), MusicMode::Skip), 4);
  auto tune = skipped.Get("tune");
  ASSERT_TRUE(tune);
  EXPECT_TRUE(tune->Pending());
  EXPECT_NEAR(tune->Length(), 2.0, 1e-3);
  skipped.Poll();
  EXPECT_TRUE(skipped.Get("tune")->Pending()) << "skipped music is never rendered";

  AudioMixer mixer(AudioMixerOptions{false});
  mixer.SetCapture(true);
  VoiceId once = mixer.Play(tune, 1.0f, false);
  VoiceId looped = mixer.Play(tune, 1.0f, true);
  ASSERT_NE(once, kNoVoice);
  mixer.Advance(1.5);
  EXPECT_NEAR(mixer.Position(once), 1.5, 1e-3);
  auto heard = mixer.TakeCaptured();
  EXPECT_TRUE(std::all_of(heard.begin(), heard.end(), [](float v) { return v == 0.0f; }));
  // Now 2.5 s have passed on a 2.0 s clip: the single voice is over and the looped one is 0.5 s
  // into its second round.
  mixer.Advance(1.0);
  EXPECT_FALSE(mixer.IsAlive(once)) << "ends at its length";
  EXPECT_NEAR(mixer.Position(looped), 0.5, 1e-3) << "loops at its length";

  SoundBank rendered;
  rendered.LoadFolder(dir.string(), MusicMode::Background);
  auto later = rendered.Get("tune");
  ASSERT_TRUE(later);
  // The wait is bounded by 2000 sleeps of at least 1 ms, so a stuck worker fails the test instead
  // of hanging it.
  for (int i = 0; i < 2000 && rendered.Rendering(); ++i) {
    rendered.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Rendering may have ended after the last poll in the loop, so one more poll puts those samples
  // in.
  rendered.Poll();
  EXPECT_FALSE(later->Pending()) << "the same clip now holds its samples";
  EXPECT_EQ(later->Frames(), tune->Frames());
  EXPECT_FALSE(rendered.Has("badtune")) << "music that failed is gone once polled";
  EXPECT_TRUE(log.Contains("badtune.json"));
  mixer.TakeCaptured();
  // The looped voice still plays the skipped bank's silent clip, so any sound heard from here on
  // comes from this voice.
  VoiceId now = mixer.Play(later, 1.0f, false);
  mixer.Advance(0.5);
  heard = mixer.TakeCaptured();
  EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](float v) { return v != 0.0f; }));
  EXPECT_TRUE(mixer.IsPlaying(now));
}

// Effects rendered on the worker: every clip is there at once with its final length and plays silent
// until its samples arrive; once they have, the bank holds what rendering them at once gives.
TEST_F(SoundBankFolder, BackgroundEffectsPlaySilentAtTheirLengthThenMatchTheOnesRenderedAtOnce) {
  LogCapture log;
  SoundBank now;
  now.LoadFolder(dir.string(), MusicMode::Skip, EffectMode::AtOnce);
  SoundBank later;
  EXPECT_EQ(later.LoadFolder(dir.string(), MusicMode::Skip, EffectMode::Background), 4)
      << "an effect whose length cannot be read (broken.json) renders at once and fails there";
  auto beep = later.Get("beep"), hiss = later.Get("hiss");
  ASSERT_TRUE(beep && hiss);
  EXPECT_EQ(beep->Frames(), now.Get("beep")->Frames());
  EXPECT_EQ(hiss->Frames(), now.Get("hiss")->Frames());

  // A voice started before the samples arrive runs its full length, as one started after would.
  AudioMixer mixer(AudioMixerOptions{false});
  VoiceId v = mixer.Play(beep, 1.0f, false);
  ASSERT_NE(v, kNoVoice) << "a pending effect is not an empty clip";
  // Stops 10 ms before the end of the clip; the next advance goes 10 ms past it.
  mixer.Advance(beep->Length() - 0.01);
  EXPECT_TRUE(mixer.IsAlive(v));
  mixer.Advance(0.02);
  EXPECT_FALSE(mixer.IsAlive(v));

  // Waiting also delivers the samples and drops the failures, so no separate poll is needed.
  later.WaitEffects();
  EXPECT_FALSE(later.Rendering());
  EXPECT_FALSE(beep->Pending()) << "the clip handed out earlier holds its samples now";
  EXPECT_EQ(beep->samples, now.Get("beep")->samples);
  // The two banks rendered this noise separately, so noise has to come out the same on each render
  // for the samples to match exactly.
  EXPECT_EQ(hiss->samples, now.Get("hiss")->samples);
  EXPECT_FALSE(later.Has("broken"));
}

TEST_F(SoundBankFolder, AnEffectThatFailsOnTheWorkerIsLoggedAndGoneOncePolled) {
  // Readable voices, yet silent: only rendering finds that out.
  Write("mute.json", R"({"voices": [{"wave": "sine", "freq": 300, "length": 0.1, "gain": 0}]})");
  LogCapture log;
  SoundBank bank;
  EXPECT_EQ(bank.LoadFolder(dir.string(), MusicMode::Skip, EffectMode::Background), 5) << "taken before it renders";
  // This holds however fast the worker is only if the failure is logged when the bank is waited
  // on, not at the moment it happens.
  EXPECT_FALSE(log.Contains("mute.json"));
  bank.WaitEffects();
  EXPECT_TRUE(log.Contains("mute.json"));
  EXPECT_FALSE(bank.Has("mute"));
  EXPECT_TRUE(bank.Has("beep"));
}

TEST_F(SoundBankFolder, DestroyingTheBankWhileEffectsRenderIsSafe) {
  LogCapture log;
  // Each round destroys its bank at a different point of the rendering, which gives a timing fault
  // several chances to show.
  for (int i = 0; i < 3; ++i) {
    SoundBank bank;
    bank.LoadFolder(dir.string(), MusicMode::Background, EffectMode::Background);
    bank.LoadFolder(dir.string(), MusicMode::Skip, EffectMode::Background);  // replaces what still renders
  }
}

}  // namespace
