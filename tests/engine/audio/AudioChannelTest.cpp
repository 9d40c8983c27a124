/*
 * Drives an AudioChannel through a mixer whose time moves only when a test calls Advance, so
 * positions and endings can be foretold. A channel has one main voice, started from its clip by
 * Play, and one-shots that sound on top of it; all of them are voices in the shared mixer. The
 * tests count the mixer's voices to see what a call started or ended, and check how stopping,
 * pausing, volume, copying and destruction treat both kinds. The last test uses a channel without
 * a mixer of its own.
 */
#include "engine/audio/AudioChannel.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr int kRate = AudioClip::kSampleRate;

// The samples are a constant 0.25, so a mixed sample is simply 0.25 times the gains.
std::shared_ptr<AudioClip> Clip(double seconds, const char* name = "clip") {
  return std::make_shared<AudioClip>(name, std::vector<float>(size_t(seconds * kRate), 0.25f));
}

class Channel : public ::testing::Test {
 protected:
  // Declared before the channel, whose initializer reads it. Members are destroyed in reverse, so
  // the channel goes first.
  std::shared_ptr<AudioMixer> mixer = std::make_shared<AudioMixer>(AudioMixerOptions{false, 64});
  AudioChannel channel{mixer};
  std::shared_ptr<AudioClip> music = Clip(1.0, "music");
  std::shared_ptr<AudioClip> blip = Clip(0.2, "blip");
};

TEST_F(Channel, PlayRestartsTheMainVoiceFromTheBeginning) {
  channel.SetClip(music);
  channel.Play();
  mixer->Advance(0.4);
  EXPECT_NEAR(channel.Time(), 0.4, 1e-4);
  // Kept to show that a second Play ends this voice and starts another under a new id instead of
  // rewinding it.
  VoiceId first = channel.MainVoice();
  channel.Play();
  EXPECT_EQ(channel.Time(), 0.0);
  EXPECT_FALSE(mixer->IsAlive(first));
  EXPECT_EQ(mixer->ActiveVoiceCount(), 1);
  mixer->Advance(1.0);
  EXPECT_FALSE(channel.IsPlaying());
  EXPECT_EQ(channel.Time(), 0.0);
}

TEST_F(Channel, OneShotsOverlapEachOtherAndTheMainVoiceAndCountAsPlaying) {
  channel.SetClip(music);
  channel.PlayOneShot(blip);
  EXPECT_TRUE(channel.IsPlaying());
  channel.PlayOneShot(blip);
  channel.Play();
  EXPECT_EQ(mixer->ActiveVoiceCount(), 3);
  channel.Play();  // restarting the main voice leaves the one-shots alone
  EXPECT_EQ(mixer->ActiveVoiceCount(), 3);
  // Outlasts both 0.2 s blips, so the one voice left is the main one.
  mixer->Advance(0.25);
  EXPECT_EQ(mixer->ActiveVoiceCount(), 1);
  channel.Stop();
  EXPECT_FALSE(channel.IsPlaying());
  channel.PlayOneShot(blip);
  mixer->Advance(0.1);
  EXPECT_TRUE(channel.IsPlaying());
  mixer->Advance(0.1);
  EXPECT_FALSE(channel.IsPlaying());
}

TEST_F(Channel, StopSilencesTheMainVoiceAndItsOneShotsButNotOtherChannels) {
  AudioChannel other{mixer};
  channel.SetClip(music);
  channel.Play();
  channel.PlayOneShot(blip);
  other.PlayOneShot(blip);
  channel.Stop();
  EXPECT_FALSE(channel.IsPlaying());
  EXPECT_TRUE(other.IsPlaying());
  EXPECT_EQ(mixer->ActiveVoiceCount(), 1);
}

TEST_F(Channel, PauseHoldsEveryVoiceAndUnPauseResumesWhereTheyWere) {
  channel.SetClip(music);
  channel.Play();
  channel.PlayOneShot(blip);
  mixer->Advance(0.1);
  channel.Pause();
  EXPECT_FALSE(channel.IsPlaying());
  EXPECT_TRUE(channel.IsPaused());
  // Three seconds would finish both clips if paused voices still moved.
  mixer->Advance(3.0);
  EXPECT_NEAR(channel.Time(), 0.1, 1e-4);
  channel.UnPause();
  EXPECT_TRUE(channel.IsPlaying());
  EXPECT_FALSE(channel.IsPaused());
  mixer->Advance(0.15);  // the one-shot had 0.1 s left
  EXPECT_EQ(mixer->ActiveVoiceCount(), 1);
  EXPECT_NEAR(channel.Time(), 0.25, 1e-4);
  channel.Stop();
  channel.UnPause();  // nothing to resume after a stop
  EXPECT_FALSE(channel.IsPlaying());
}

TEST_F(Channel, VolumeAppliesAtOnceToRunningVoicesScaledPerOneShot) {
  channel.SetClip(music);
  channel.SetVolume(0.8f);
  channel.Play();
  channel.PlayOneShot(blip, 0.5f);
  ASSERT_EQ(mixer->ActiveVoiceCount(), 2);
  EXPECT_FLOAT_EQ(mixer->Volume(channel.MainVoice()), 0.8f);
  channel.SetVolume(0.4f);
  EXPECT_FLOAT_EQ(mixer->Volume(channel.MainVoice()), 0.4f);
  mixer->SetCapture(true);
  mixer->Advance(0.1);
  auto out = mixer->TakeCaptured();
  // 0.25 * 0.4 = 0.1 from the main voice plus half of that from the one-shot gives 0.15. The end
  // of the block is read because a gain may glide to its new value within it.
  EXPECT_NEAR(out.back(), 0.25f * 0.4f + 0.25f * 0.4f * 0.5f, 1e-5f);
  // Volumes outside 0 to 1 are clamped on the way in.
  channel.SetVolume(3.0f);
  EXPECT_EQ(channel.Volume(), 1.0f);
  channel.SetVolume(-1.0f);
  EXPECT_EQ(channel.Volume(), 0.0f);
}

TEST_F(Channel, LoopFlagTravelsWithPlayAndChangesTheRunningVoice) {
  channel.SetClip(blip);
  channel.SetLoop(true);
  channel.Play();
  // Five full passes of 0.2 s bring the voice back to its start, so once the loop is off it needs
  // one more whole pass to end.
  mixer->Advance(1.0);
  EXPECT_TRUE(channel.IsPlaying());
  channel.SetLoop(false);
  mixer->Advance(0.2);
  EXPECT_FALSE(channel.IsPlaying());
}

TEST_F(Channel, ANewClipStopsTheMainVoiceOnlyWhenItDiffers) {
  channel.SetClip(music);
  channel.Play();
  channel.PlayOneShot(blip);
  channel.SetClip(music);
  EXPECT_TRUE(mixer->IsPlaying(channel.MainVoice()));
  channel.SetClip(blip);
  // The new clip is only stored; nothing starts until Play is called.
  EXPECT_EQ(channel.MainVoice(), kNoVoice);
  EXPECT_TRUE(channel.IsPlaying());  // the one-shot plays on
  EXPECT_EQ(channel.Clip(), blip);
}

TEST_F(Channel, SetTimeSeeksTheMainVoice) {
  channel.SetClip(music);
  channel.Play();
  channel.SetTime(0.75);
  EXPECT_NEAR(channel.Time(), 0.75, 1e-4);
  mixer->Advance(0.3);
  EXPECT_FALSE(channel.IsPlaying());
}

TEST_F(Channel, CopiesTakeTheSettingsButNotTheVoices) {
  channel.SetClip(music);
  channel.SetVolume(0.3f);
  channel.SetLoop(true);
  channel.Play();
  AudioChannel copy = channel;
  EXPECT_EQ(copy.Clip(), music);
  EXPECT_EQ(copy.Volume(), 0.3f);
  EXPECT_TRUE(copy.Loop());
  EXPECT_FALSE(copy.IsPlaying());
  // The copy has no claim on the original's voice, so stopping it must leave that voice running.
  copy.Stop();
  EXPECT_TRUE(channel.IsPlaying());
  copy.Play();
  EXPECT_EQ(mixer->ActiveVoiceCount(), 2);

  // A move takes the running voice along, where a copy does not. The count stays at 2, so no voice
  // was lost or added.
  AudioChannel moved = std::move(copy);
  EXPECT_TRUE(moved.IsPlaying());
  EXPECT_EQ(mixer->ActiveVoiceCount(), 2);
}

TEST_F(Channel, DestroyingAChannelStopsItsVoices) {
  {
    AudioChannel temp{mixer};
    temp.SetClip(music);
    // A looping voice never ends by itself, so the count of 0 below can only come from the
    // destructor.
    temp.SetLoop(true);
    temp.Play();
    temp.PlayOneShot(blip);
    EXPECT_EQ(mixer->ActiveVoiceCount(), 2);
  }
  EXPECT_EQ(mixer->ActiveVoiceCount(), 0);
}

TEST_F(Channel, MissingClipsAreLoggedAndPlayNothing) {
  LogCapture log;
  channel.Play();
  channel.PlayOneShot(nullptr);
  EXPECT_EQ(log.Count("[AudioChannel]"), 2u);
  EXPECT_FALSE(channel.IsPlaying());
}

TEST(ChannelWithoutMixer, FollowsTheCurrentMixerAndDoesNothingWithoutOne) {
  auto clip = Clip(0.5);
  // Relies on no mixer being current yet; the calls up to SetCurrent must then do nothing.
  AudioChannel lonely;
  lonely.SetClip(clip);
  lonely.Play();
  lonely.PlayOneShot(clip);
  lonely.SetVolume(0.5f);
  lonely.Pause();
  EXPECT_FALSE(lonely.IsPlaying());
  EXPECT_EQ(lonely.Time(), 0.0);

  auto mixer = std::make_shared<AudioMixer>(AudioMixerOptions{false, 8});
  AudioMixer::SetCurrent(mixer);
  // The current mixer is looked up when needed, so one set after the channel was built is still
  // found.
  lonely.Play();
  EXPECT_TRUE(lonely.IsPlaying());
  EXPECT_EQ(mixer->ActiveVoiceCount(), 1);
  mixer.reset();  // the mixer goes first: the channel falls quiet, and its destructor is harmless
  EXPECT_FALSE(lonely.IsPlaying());
  lonely.Stop();
}

}  // namespace
