/*
 * Pins down the mixer's voices, clock and output without real sound hardware. Play hands out a
 * VoiceId, and Advance moves the clock and the voices by engine time. Mixed samples are read in
 * two ways: by capture, with SetCapture before Advance and TakeCaptured after it, or by
 * PullOutput, which drains a buffer the way a sound card would. Constant clips show gain and ramps
 * show position, so expected samples can be worked out by hand. The last tests cover SDL start-up
 * and the shared current mixer.
 */
#include "engine/audio/AudioMixer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr int kRate = AudioClip::kSampleRate;

// A clip of `frames` samples all equal to `value`: mixed output is then easy to read.
std::shared_ptr<AudioClip> Flat(size_t frames, float value = 0.5f, const char* name = "flat") {
  return std::make_shared<AudioClip>(name, std::vector<float>(frames, value));
}

// Sample i is i / frames, so in a ramp of kRate frames a sample's value is its own time in
// seconds.
std::shared_ptr<AudioClip> Ramp(size_t frames) {
  std::vector<float> s(frames);
  for (size_t i = 0; i < frames; ++i) s[i] = float(i) / float(frames);
  return std::make_shared<AudioClip>("ramp", std::move(s));
}

// The voice limit is a parameter because the tests for slot reuse and stealing need a mixer that
// fills up quickly.
AudioMixerOptions Silent(int voices = 64) {
  AudioMixerOptions o;
  o.openDevice = false;
  o.maxVoices = voices;
  return o;
}

TEST(AudioMixer, OneShotEndsAfterItsLengthOfEngineTimeHoweverTheFramesFall) {
  struct Case {
    const char* name;
    double step;
  } cases[] = {{"one call", 0.0}, {"60 fps", 1.0 / 60}, {"odd steps", 0.0123}};
  for (auto& c : cases) {
    AudioMixer mixer(Silent());
    auto clip = Flat(kRate / 2);  // 0.5 s
    VoiceId id = mixer.Play(clip);
    ASSERT_NE(id, kNoVoice);
    // A step of 0 stands for one big call that stops a single sample short of the clip's end.
    double step = c.step > 0 ? c.step : 0.5 - 1.0 / kRate;
    double t = 0;
    // Stops before the step that would reach the end. The 1e-9 absorbs rounding: thirty steps of
    // 1/60 add up to about 0.5, and the thirtieth must not slip in here and finish the voice
    // early.
    while (t + step < 0.5 - 1e-9) {
      mixer.Advance(step);
      t += step;
    }
    EXPECT_TRUE(mixer.IsPlaying(id)) << c.name;
    EXPECT_NEAR(mixer.Position(id), t, 1.0 / kRate) << c.name;
    // The remainder lands on the clip's length, and the voice has to be gone right then, not one
    // call later.
    mixer.Advance(0.5 - t);
    EXPECT_FALSE(mixer.IsPlaying(id)) << c.name;
    EXPECT_FALSE(mixer.IsAlive(id)) << c.name;
    EXPECT_EQ(mixer.Position(id), 0.0) << c.name;
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0) << c.name;
  }
}

TEST(AudioMixer, ClockKeepsFractionalSamplesSoManySmallStepsDoNotDrift) {
  AudioMixer mixer(Silent());
  // A step is 735 samples, but a product that falls just short of that would lose a sample if the
  // remainder were dropped. Over 6000 steps that could add up to 0.14 s.
  for (int i = 0; i < 6000; ++i) mixer.Advance(1.0 / 60);
  EXPECT_NEAR(mixer.Clock(), 100.0, 1.0 / kRate);
  double before = mixer.Clock();
  // Negative, NaN and infinite steps must leave the clock exactly where it was.
  mixer.Advance(-1);
  mixer.Advance(std::nan(""));
  mixer.Advance(std::numeric_limits<double>::infinity());
  EXPECT_EQ(mixer.Clock(), before);
}

TEST(AudioMixer, LoopKeepsPlayingAndWrapsItsPosition) {
  AudioMixer mixer(Silent());
  VoiceId id = mixer.Play(Flat(kRate / 10), 1.0f, true);  // 0.1 s
  // Twelve passes of 0.1 s and half of a thirteenth, hence the position of 0.05.
  mixer.Advance(1.25);
  EXPECT_TRUE(mixer.IsPlaying(id));
  EXPECT_NEAR(mixer.Position(id), 0.05, 1.0 / kRate);
  mixer.SetLoop(id, false);  // finishes the current pass, then ends
  // 0.05 + 0.04 = 0.09 is still inside the pass; the next 0.02 crosses its end at 0.1.
  mixer.Advance(0.04);
  EXPECT_TRUE(mixer.IsPlaying(id));
  mixer.Advance(0.02);
  EXPECT_FALSE(mixer.IsAlive(id));
}

TEST(AudioMixer, PauseHoldsThePositionUntilUnPause) {
  AudioMixer mixer(Silent());
  VoiceId id = mixer.Play(Flat(kRate));
  mixer.Advance(0.3);
  mixer.Pause(id);
  EXPECT_FALSE(mixer.IsPlaying(id));
  EXPECT_TRUE(mixer.IsPaused(id));
  EXPECT_TRUE(mixer.IsAlive(id));
  mixer.Advance(5.0);
  EXPECT_NEAR(mixer.Position(id), 0.3, 1.0 / kRate);
  mixer.UnPause(id);
  EXPECT_TRUE(mixer.IsPlaying(id));
  mixer.Advance(0.6);
  EXPECT_NEAR(mixer.Position(id), 0.9, 1.0 / kRate);
  mixer.Advance(0.1);
  EXPECT_FALSE(mixer.IsAlive(id));
}

TEST(AudioMixer, StaleIdNeverTouchesTheVoiceThatReusedItsSlot) {
  // With a single slot the second Play must reuse the first one's, so an id has to tell two uses
  // of one slot apart.
  AudioMixer mixer(Silent(1));
  VoiceId old = mixer.Play(Flat(100));
  mixer.Advance(1.0);  // ended
  VoiceId fresh = mixer.Play(Flat(kRate), 0.8f);
  ASSERT_NE(fresh, kNoVoice);
  EXPECT_NE(fresh, old);
  EXPECT_FALSE(mixer.IsPlaying(old));
  // Each call with the old id must do nothing; the checks below read the new voice to prove it.
  mixer.Stop(old);
  mixer.Pause(old);
  mixer.SetVolume(old, 0.1f);
  mixer.SetPosition(old, 0.5);
  mixer.SetLoop(old, true);
  EXPECT_TRUE(mixer.IsPlaying(fresh));
  EXPECT_FLOAT_EQ(mixer.Volume(fresh), 0.8f);
  EXPECT_EQ(mixer.Position(fresh), 0.0);
  EXPECT_FALSE(mixer.Loop(fresh));
  // Stopping frees the slot too: the stopped id is stale at once.
  mixer.Stop(fresh);
  VoiceId third = mixer.Play(Flat(kRate));
  mixer.Stop(fresh);
  EXPECT_TRUE(mixer.IsPlaying(third));
  EXPECT_FALSE(mixer.IsAlive(kNoVoice));
}

TEST(AudioMixer, WhenFullTheOldestOneShotIsStolenAndLoopsAreKept) {
  AudioMixer mixer(Silent(3));
  VoiceId loop = mixer.Play(Flat(kRate), 1, true);
  VoiceId a = mixer.Play(Flat(kRate));
  // Makes a older than b by the clock. b and c then start at the same clock time, yet b is taken
  // before c because it was started first.
  mixer.Advance(0.01);
  VoiceId b = mixer.Play(Flat(kRate));
  VoiceId c = mixer.Play(Flat(kRate));  // full: takes a
  ASSERT_NE(c, kNoVoice);
  EXPECT_FALSE(mixer.IsAlive(a));
  EXPECT_TRUE(mixer.IsPlaying(loop));
  EXPECT_TRUE(mixer.IsPlaying(b));
  VoiceId d = mixer.Play(Flat(kRate));  // then b
  EXPECT_FALSE(mixer.IsAlive(b));
  EXPECT_TRUE(mixer.IsPlaying(c));
  EXPECT_TRUE(mixer.IsPlaying(d));
  EXPECT_EQ(mixer.ActiveVoiceCount(), 3);

  AudioMixer loops(Silent(2));
  loops.Play(Flat(10), 1, true);
  loops.Play(Flat(10), 1, true);
  LogCapture log;
  // With nothing but loops there is no voice to steal, so the new sound is the one given up.
  EXPECT_EQ(loops.Play(Flat(10)), kNoVoice);
  EXPECT_TRUE(log.Contains("[AudioMixer]", LogLevel::Warning));
}

TEST(AudioMixer, MissingOrEmptyClipsPlayNothing) {
  AudioMixer mixer(Silent());
  LogCapture log;
  EXPECT_EQ(mixer.Play(nullptr), kNoVoice);
  // Looping is the harder case: a position cannot wrap around a length of zero, so the clip must
  // be refused before it becomes a voice.
  EXPECT_EQ(mixer.Play(std::make_shared<AudioClip>("void", std::vector<float>{}), 1, true), kNoVoice);
  EXPECT_EQ(log.Count("[AudioMixer]"), 2u);
  EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
  mixer.Advance(1);  // nothing to trip over
}

TEST(AudioMixer, MixedOutputFollowsVoiceAndMasterVolume) {
  AudioMixer mixer(Silent());
  mixer.SetCapture(true);
  VoiceId a = mixer.Play(Flat(kRate, 0.5f), 0.5f);
  mixer.Play(Flat(kRate, 0.2f), 1.0f);
  mixer.Advance(0.1);
  auto out = mixer.TakeCaptured();
  ASSERT_EQ(out.size(), size_t(kRate / 10));
  // 0.5 * 0.5 + 0.2 = 0.45; each voice is scaled by its own volume and then summed.
  EXPECT_NEAR(out[100], 0.5f * 0.5f + 0.2f, 1e-6f);

  mixer.SetMasterVolume(0.5f);
  mixer.SetVolume(a, 1.0f);
  mixer.Advance(0.1);  // gains glide to the new values over this block...
  mixer.Advance(0.1);  // ...and hold from then on
  out = mixer.TakeCaptured();
  // The master volume scales the whole sum: 0.5 * (0.5 + 0.2) = 0.35.
  EXPECT_NEAR(out.back(), 0.5f * (0.5f + 0.2f), 1e-6f);
  // Going from 0.45 to 0.35 over a block of 4410 samples takes tiny steps, while a sudden change
  // would show as a jump of about 0.1.
  for (size_t i = 1; i < out.size(); ++i) ASSERT_LT(std::fabs(out[i] - out[i - 1]), 1e-3f) << "step at " << i;

  EXPECT_EQ(mixer.MasterVolume(), 0.5f);
  mixer.SetMasterVolume(7);
  EXPECT_EQ(mixer.MasterVolume(), 1.0f);
  // NaN would slip through plain comparisons, so it is checked apart from the range; it counts as
  // silence.
  mixer.SetMasterVolume(std::nanf(""));
  EXPECT_EQ(mixer.MasterVolume(), 0.0f);
}

TEST(AudioMixer, LoudVoicesAreClampedNotWrapped) {
  AudioMixer mixer(Silent());
  mixer.SetCapture(true);
  // The sum is 3.6, far above full scale.
  for (int i = 0; i < 4; ++i) mixer.Play(Flat(kRate, 0.9f));
  mixer.Advance(0.01);
  for (float s : mixer.TakeCaptured()) ASSERT_EQ(s, 1.0f);
}

TEST(AudioMixer, StopAndPauseFadeOutInAFewMillisecondsInsteadOfClicking) {
  for (bool pause : {false, true}) {
    AudioMixer mixer(Silent());
    mixer.SetCapture(true);
    // Looped, so that a falling level can only come from Stop or Pause.
    VoiceId id = mixer.Play(Flat(kRate, 0.8f), 1, true);
    mixer.Advance(0.01);
    mixer.TakeCaptured();
    // Stop makes the id stale at once, yet the sound must still fade, so the tail has to live on
    // without its id.
    pause ? mixer.Pause(id) : mixer.Stop(id);
    mixer.Advance(0.01);
    auto out = mixer.TakeCaptured();
    ASSERT_EQ(out.size(), 441u);
    EXPECT_GT(out[0], 0.7f);
    for (size_t i = 1; i < out.size(); ++i) ASSERT_LE(out[i], out[i - 1] + 1e-6f);
    // Sample 200 is 4.5 ms in, safely behind a fade of about 132 samples.
    EXPECT_EQ(out[200], 0.0f) << "the fade lasts ~3 ms";
    if (pause) {
      mixer.UnPause(id);
      mixer.Advance(0.01);
      out = mixer.TakeCaptured();
      EXPECT_LT(out[0], 0.05f);  // fades back in
      mixer.Advance(0.01);
      EXPECT_NEAR(mixer.TakeCaptured().back(), 0.8f, 1e-5f);
    }
  }
}

TEST(AudioMixer, SetPositionJumpsAndAOneShotSetPastItsEndFinishes) {
  AudioMixer mixer(Silent());
  mixer.SetCapture(true);
  auto ramp = Ramp(kRate);
  VoiceId id = mixer.Play(ramp);
  mixer.SetPosition(id, 0.5);
  EXPECT_NEAR(mixer.Position(id), 0.5, 1.0 / kRate);
  mixer.Advance(0.01);
  auto out = mixer.TakeCaptured();
  EXPECT_NEAR(out.back(), 0.51f, 5e-3f);  // from the new place, not the old
  // Past the end of the 1 s clip. The voice ends on the next Advance, for which one sample is
  // enough.
  mixer.SetPosition(id, 3.0);
  mixer.Advance(1.0 / kRate);
  EXPECT_FALSE(mixer.IsAlive(id));
  VoiceId loop = mixer.Play(ramp, 1, true);
  mixer.SetPosition(loop, 2.25);  // wraps
  EXPECT_NEAR(mixer.Position(loop), 0.25, 1.0 / kRate);
  EXPECT_EQ(mixer.Clip(loop), ramp.get());
}

TEST(AudioMixer, WithoutACaptureOrDeviceNothingIsMixedButTheStateStillMoves) {
  AudioMixer mixer(Silent());
  VoiceId id = mixer.Play(Flat(kRate));
  mixer.Advance(0.5);
  EXPECT_TRUE(mixer.TakeCaptured().empty());
  EXPECT_NEAR(mixer.Position(id), 0.5, 1.0 / kRate);
}

class RingOutput : public ::testing::Test {
 protected:
  // With externalOutput the test plays the part of the card and takes the samples itself.
  RingOutput() {
    AudioMixerOptions o;
    o.externalOutput = true;
    mixer = std::make_unique<AudioMixer>(o);
  }
  std::vector<float> Pull(size_t frames) {
    // Filled with a value no sound sample has, so a frame that PullOutput failed to write stands
    // out.
    std::vector<float> out(frames, -9.0f);
    mixer->PullOutput(out.data(), frames);
    return out;
  }
  std::unique_ptr<AudioMixer> mixer;
};

TEST_F(RingOutput, CardGetsSilenceUntilEnoughIsBufferedThenTheSamplesInOrder) {
  mixer->Play(Ramp(kRate));
  // One frame short of the amount needed to start, so the card still gets silence.
  mixer->Advance(double(AudioMixer::kPrimeFrames - 1) / kRate);
  auto out = Pull(256);
  EXPECT_EQ(out, std::vector<float>(256, 0.0f));
  mixer->Advance(1.0 / kRate);
  out = Pull(AudioMixer::kPrimeFrames);
  // The ramp begins at its first sample: the silence handed out before used up none of the
  // buffered audio.
  for (size_t i = 0; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], float(i) / kRate) << i;
}

TEST_F(RingOutput, UnderrunPadsWithSilenceAndWaitsToRefill) {
  mixer->Play(Flat(kRate, 0.5f), 1, true);
  mixer->Advance(double(AudioMixer::kPrimeFrames + 100) / kRate);
  // Asks for 100 frames more than are buffered, so the silence begins at index kPrimeFrames + 100.
  auto out = Pull(AudioMixer::kPrimeFrames + 200);
  EXPECT_EQ(out[AudioMixer::kPrimeFrames + 99], 0.5f);
  EXPECT_EQ(out[AudioMixer::kPrimeFrames + 100], 0.0f);
  mixer->Advance(200.0 / kRate);  // too little to restart on
  EXPECT_EQ(Pull(64), std::vector<float>(64, 0.0f));
  mixer->Advance(double(AudioMixer::kPrimeFrames) / kRate);
  EXPECT_EQ(Pull(64), std::vector<float>(64, 0.5f));
}

TEST_F(RingOutput, AGameRunningAheadOfTheCardKeepsOnlyTheNewestAudio) {
  VoiceId id = mixer->Play(Ramp(kRate));
  // Half a second is more than the buffer may hold, so the oldest frames are dropped.
  mixer->Advance(0.5);
  EXPECT_NEAR(mixer->Position(id), 0.5, 1.0 / kRate);  // the state moved the whole way
  auto out = Pull(AudioMixer::kMaxLatencyFrames + 10);
  // The oldest frame kept lies kMaxLatencyFrames before the clock, and the last one just before
  // it.
  EXPECT_NEAR(out[0], 0.5f - float(AudioMixer::kMaxLatencyFrames) / kRate, 1e-5f);
  EXPECT_NEAR(out[AudioMixer::kMaxLatencyFrames - 1], 0.5f - 1.0f / kRate, 1e-5f);
  EXPECT_EQ(out[AudioMixer::kMaxLatencyFrames], 0.0f);
}

TEST(AudioMixer, DummyDriverRunsSilentWithOneInfoLine) {
  // Has to be set before the mixer is built, since SDL reads it when audio starts. It stays set
  // for the rest of the process.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  LogCapture log;
  {
    AudioMixer mixer;
    EXPECT_FALSE(mixer.HasDevice());
    VoiceId id = mixer.Play(Flat(kRate / 10));
    mixer.Advance(0.05);
    EXPECT_TRUE(mixer.IsPlaying(id));
    mixer.Advance(0.05);
    EXPECT_FALSE(mixer.IsPlaying(id));
    // Starts as ones, so a zero afterwards proves that PullOutput wrote silence.
    float out[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    mixer.PullOutput(out, 8);
    EXPECT_EQ(out[7], 0.0f);
  }
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
  EXPECT_NE(log.Lines()[0].text.find("[AudioMixer]"), std::string::npos);
}

TEST(AudioMixer, NoDeviceWantedMeansSdlAudioIsNeverTouched) {
  // SDL's state is shared by the whole process, so this also fails if an earlier mixer left audio
  // running.
  ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  LogCapture log;
  AudioMixer mixer(Silent());
  mixer.Play(Flat(100));
  mixer.Advance(1);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_FALSE(mixer.HasDevice());
  EXPECT_TRUE(log.Lines().empty());
}

TEST(AudioMixer, CurrentIsHeldWeakly) {
  {
    // The local pointer is the only owner; once it goes, Current must give null and not a dangling
    // mixer.
    auto mixer = std::make_shared<AudioMixer>(Silent());
    AudioMixer::SetCurrent(mixer);
    EXPECT_EQ(AudioMixer::Current(), mixer);
  }
  EXPECT_EQ(AudioMixer::Current(), nullptr);
}

}  // namespace
