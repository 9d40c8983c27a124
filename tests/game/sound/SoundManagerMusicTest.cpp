// Music channels, the music switch, the two stored volumes, fades and looping channels.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "game/core/ScrambledPrefs.h"
#include "game/data/SaverData.h"
#include "SoundFixture.h"

namespace sound_test {
namespace {

using game::SaverData;
using game::ScrambledPrefs;
using game::SoundManager;

// One frame of the harness in seconds, so Frames(30) is 0.5 s of play. Position checks allow a
// frame or two of slack, since playback need not line up exactly with the frame count.
constexpr double kFrame = 1.0 / 60.0;

TEST_F(SoundFixture, SwitchingMusicOnWhileOnKeepsItGoingAndOffThenOnRestartsIt) {
  sm->PlayBackgroundMusic();
  ASSERT_TRUE(menu().IsPlaying());
  h.Frames(30);
  // The voice id is kept because the position alone can't tell an untouched channel from one
  // stopped and started again at the same place.
  const engine::VoiceId voice = menu().channel().MainVoice();
  sm->SetBackgroundMusicEnable(true);
  EXPECT_EQ(menu().channel().MainVoice(), voice);
  EXPECT_NEAR(menu().time(), 0.5, 2 * kFrame);
  h.Frames(30);
  EXPECT_NEAR(menu().time(), 1.0, 2 * kFrame) << "no restart";

  // Switching off pauses the channel instead of stopping it, and the switch is stored in
  // SaverData. The next two calls ask for music while it is off, and both must be refused.
  sm->SetBackgroundMusicEnable(false);
  EXPECT_FALSE(SaverData::Music());
  EXPECT_FALSE(sm->BackgroundMusicEnable());
  EXPECT_TRUE(menu().IsPaused());
  EXPECT_TRUE(sm->backgroundPausing);
  sm->PlayBackgroundMusic();
  sm->PlayBackgroundIngameMusic();
  EXPECT_FALSE(menu().IsPlaying()) << "music is off";
  EXPECT_FALSE(level().IsPlaying());

  sm->SetBackgroundMusicEnable(true);
  EXPECT_TRUE(SaverData::Music());
  EXPECT_TRUE(menu().IsPlaying());
  // Compared exactly because no frame has run since the switch. The paused position, about 1.0 s,
  // is dropped, unlike a resume through PlayBackgroundMusic(true).
  EXPECT_EQ(menu().time(), 0.0) << "switching on starts from the beginning";
  EXPECT_FALSE(sm->backgroundPausing);
  EXPECT_EQ(voices(), 1) << "the paused voice is gone";
}

TEST_F(SoundFixture, StartingMusicThatAlreadyPlaysOrHasNoVolumeDoesNothing) {
  sm->PlayBackgroundIngameMusic();
  h.Frames(20);
  sm->PlayBackgroundIngameMusic();
  // The arguments are resume, fade and fade duration. A fade-in begins near silence, so a volume
  // still at 1 shows that this call was ignored as a whole.
  sm->PlayBackgroundIngameMusic(false, true, 1.0f);
  // 20 frames are about 0.333 s; a restart by either repeated call would read 0.
  EXPECT_NEAR(level().time(), 20 * kFrame, kFrame);
  EXPECT_FLOAT_EQ(level().volume(), 1.0f) << "no fade started either";
  sm->StopBackgroundIngameMusic();
  EXPECT_FALSE(level().IsPlaying());

  // A stored volume of 0 counts as music switched off, so the play call below has nothing to
  // start.
  sm->SetBackgroundVolume(0);
  sm->PlayBackgroundIngameMusic();
  EXPECT_FALSE(level().IsPlaying());
}

TEST_F(SoundFixture, PauseAndResumeKeepThePositionAndStopForgetsIt) {
  sm->SetBackgroundVolume(0.8f);
  sm->PlayBackgroundMusic();
  EXPECT_FLOAT_EQ(menu().volume(), 0.8f);
  h.Frames(30);
  sm->PauseBackgroundMusic();
  EXPECT_TRUE(sm->backgroundPausing);
  // Half a second passes while paused. If the position moved on during it, the check after the
  // resume would read about 1.0 instead of 0.5.
  h.Frames(30);
  sm->PlayBackgroundMusic(true);
  EXPECT_FALSE(sm->backgroundPausing);
  EXPECT_NEAR(menu().time(), 0.5, 2 * kFrame) << "resumed where it was";
  sm->StopBackgroundMusic();
  EXPECT_FALSE(menu().IsPlaying());
  sm->PlayBackgroundMusic(true);
  EXPECT_FALSE(menu().IsPlaying()) << "nothing to resume after a stop";
  // Pausing and then fading out a channel that is already stopped must not bring it back to life.
  sm->PauseBackgroundMusic();
  sm->StopBackgroundMusic(true, 0.5f);
  EXPECT_FALSE(menu().IsPlaying());
}

TEST_F(SoundFixture, VolumesAreClampedStoredScrambledAndAppliedToTheirChannel) {
  struct Case {
    float set, stored;
  };
  // Too high, too low, in range, not a number, and the upper bound. NaN compares false with
  // everything, so a plain min/max clamp could let it through; it has to end as 0, which also
  // switches the channel off.
  const Case cases[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.35f, 0.35f}, {std::nanf(""), 0.0f}, {1.0f, 1.0f}};
  for (const Case& c : cases) {
    sm->SetBackgroundVolume(c.set);
    sm->SetSoundEffectVolume(c.set);
    // A new wrapper each round reads what is really in the store. The fallback of -1 lies outside
    // 0..1, so a missing key can't pass for a stored volume.
    ScrambledPrefs fresh(SaverData::Store());
    EXPECT_FLOAT_EQ(fresh.GetFloat(SoundManager::kBackgroundMusicVolumeKey, -1), c.stored) << c.set;
    EXPECT_FLOAT_EQ(fresh.GetFloat(SoundManager::kSoundEffectVolumeKey, -1), c.stored) << c.set;
    EXPECT_FLOAT_EQ(sm->BackgroundVolume(), c.stored);
    EXPECT_FLOAT_EQ(menu().volume(), c.stored);
    EXPECT_FLOAT_EQ(effect().volume(), c.stored);
    EXPECT_EQ(sm->BackgroundMusicEnable(), c.stored > 0);
    EXPECT_EQ(sm->SoundEffectEnable(), c.stored > 0);
  }
  EXPECT_FALSE(SaverData::Store().HasKey(SoundManager::kBackgroundMusicVolumeKey)) << "never under the plain key";
}

TEST_F(SoundFixture, VolumesDefaultToOneAndSurviveAReopenUnreadableInTheDatabase) {
  EXPECT_FLOAT_EQ(sm->BackgroundVolume(), 1.0f);
  EXPECT_FLOAT_EQ(sm->SoundEffectVolume(), 1.0f);
  sm->SetBackgroundVolume(0.25f);
  sm->SetSoundEffectVolume(0.625f);

  engine::Preferences& store = engine::Preferences::Main();
  const std::string path = store.Path();
  store.Close();
  std::string bytes;
  // SQLite may still hold recent writes in its "-wal" file, so both files are searched. A missing
  // one simply adds no bytes.
  for (const char* suffix : {"", "-wal"}) {
    std::ifstream in(path + suffix, std::ios::binary);
    bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // With nothing read, every "not found" check below would pass without proving anything.
  ASSERT_FALSE(bytes.empty());
  for (const char* plain : {"BackgroundMusicVolume", "SoundEffectVolume", "0.25", "0.625"})
    EXPECT_EQ(bytes.find(plain), std::string::npos) << plain << " is readable in the database";

  ASSERT_TRUE(store.Open(path));
  EXPECT_FLOAT_EQ(ScrambledPrefs(store).GetFloat(SoundManager::kBackgroundMusicVolumeKey, -1), 0.25f);
  EXPECT_FLOAT_EQ(sm->BackgroundVolume(), 0.25f);
  EXPECT_FLOAT_EQ(sm->SoundEffectVolume(), 0.625f);
}

TEST_F(SoundFixture, CorruptedStoredVolumeReadsAsTheDefault) {
  sm->SetBackgroundVolume(0.4f);
  ScrambledPrefs prefs(SaverData::Store());
  // The garbage must go under the scrambled key, since a value under the plain key would never be
  // read.
  SaverData::Store().SetString(prefs.StoredKey(SoundManager::kBackgroundMusicVolumeKey), "garbage!");
  EXPECT_FLOAT_EQ(sm->BackgroundVolume(), 1.0f);
  EXPECT_TRUE(sm->BackgroundMusicEnable());
  EXPECT_EQ(log.Count("[ScrambledPrefs]"), 1u);
  sm->BackgroundVolume();
  EXPECT_EQ(log.Count("[ScrambledPrefs]"), 1u) << "logged once";
}

// Every effect asks for the volume, so the manager keeps it; whatever else writes the store is still seen.
TEST_F(SoundFixture, TheEffectVolumeFollowsWritesThatBypassTheManager) {
  sm->SetSoundEffectVolume(0.5f);
  EXPECT_FLOAT_EQ(sm->SoundEffectVolume(), 0.5f);
  ScrambledPrefs other(SaverData::Store());
  // The manager still holds 0.5 from its own write, so this change shows whether it notices that
  // its kept value is stale.
  other.SetFloat(SoundManager::kSoundEffectVolumeKey, 0.2f);
  EXPECT_FLOAT_EQ(sm->SoundEffectVolume(), 0.2f) << "written through another wrapper";
  SaverData::Store().SetString(other.StoredKey(SoundManager::kSoundEffectVolumeKey), "garbage!");
  EXPECT_FLOAT_EQ(sm->SoundEffectVolume(), 1.0f) << "a corrupted value reads as the default";
  other.SetFloat(SoundManager::kSoundEffectVolumeKey, 0.0f);
  EXPECT_FALSE(sm->SoundEffectEnable());
  // Deleting everything writes no new value for the key, yet the kept 0 must still give way to the
  // default of 1.
  SaverData::Store().DeleteAll();
  EXPECT_FLOAT_EQ(sm->SoundEffectVolume(), 1.0f) << "every key deleted";
}

TEST_F(SoundFixture, FadeOfDurationZeroSetsTheTargetAtOnceAndCallsBack) {
  int called = 0;
  // A zero duration finishes inside the call: volume and callback are checked before any frame
  // runs. The frames at the end would expose a leftover fade calling back again.
  sm->FadeInSound(sm->backgroundMusic, 0.6f, 0.0f, [&] { ++called; });
  EXPECT_FLOAT_EQ(menu().volume(), 0.6f);
  EXPECT_EQ(called, 1);
  sm->FadeOutSound(sm->backgroundMusic, 0.0f, [&] { ++called; });
  EXPECT_FLOAT_EQ(menu().volume(), 0.0f);
  EXPECT_EQ(called, 2);
  h.Frames(3);
  EXPECT_EQ(called, 2) << "called once per fade";
}

TEST_F(SoundFixture, FadesMoveTheVolumeInScaledTimeFromTheCurrentVolume) {
  sm->SetBackgroundVolume(0.5f);
  sm->PlayBackgroundMusic();
  int called = 0;
  // The fade is linear over 1 s from 0.5, so half a second leaves 0.25. The callback may count
  // only once the volume reaches 0.
  sm->FadeOutBackgroundMusic(1.0f, [&] { ++called; });  // from the channel's 0.5
  h.Seconds(0.5);
  EXPECT_NEAR(menu().volume(), 0.25f, 0.02f);
  // Frames keep running at time scale 0, so a fade driven by real time would reach 0 here.
  engine::Time::SetTimeScale(0);
  h.Seconds(0.5);
  EXPECT_NEAR(menu().volume(), 0.25f, 0.02f) << "held while game time stands";
  engine::Time::SetTimeScale(1);
  h.Seconds(0.6);
  EXPECT_FLOAT_EQ(menu().volume(), 0.0f);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(menu().IsPlaying()) << "a bare fade-out does not stop the channel";

  // The target is the stored music volume of 0.5, not 1, so halfway through the fade the channel
  // is near 0.25.
  sm->FadeInBackgroundMusic(0.5f);
  h.Seconds(0.25);
  EXPECT_NEAR(menu().volume(), 0.25f, 0.03f);
  h.Seconds(0.4);
  EXPECT_FLOAT_EQ(menu().volume(), 0.5f) << "up to the music volume";
}

TEST_F(SoundFixture, FadedPauseAndStopEndTheMusicOnlyAfterTheFade) {
  sm->PlayBackgroundMusic(false, true, 0.5f);
  EXPECT_TRUE(menu().IsPlaying());
  EXPECT_LT(menu().volume(), 0.1f) << "fading in from silence";
  h.Seconds(0.6);
  EXPECT_FLOAT_EQ(menu().volume(), 1.0f);

  sm->PauseBackgroundMusic(true, 0.5f);
  // The flag is set at once, while the channel plays on until the 0.5 s fade is done: still
  // playing after 0.3 s, paused after 0.6 s.
  EXPECT_TRUE(sm->backgroundPausing);
  h.Seconds(0.3);
  EXPECT_TRUE(menu().IsPlaying());
  h.Seconds(0.3);
  EXPECT_TRUE(menu().IsPaused());
  // The faded pause left the channel at volume 0, so a resume without a fade has to set the volume
  // again or the music would play unheard.
  sm->PlayBackgroundMusic(true);
  EXPECT_TRUE(menu().IsPlaying());
  EXPECT_FLOAT_EQ(menu().volume(), 1.0f) << "resuming without fade restores the volume";

  sm->PlayBackgroundIngameMusic();
  sm->StopBackgroundIngameMusic(true, 0.5f);
  h.Seconds(0.6);
  EXPECT_FALSE(level().IsPlaying());
  EXPECT_FALSE(level().IsPaused());
}

TEST_F(SoundFixture, FadeOnAMissingChannelWarnsAndNeverCallsBack) {
  int called = 0;
  sm->FadeInSound(nullptr, 1.0f, 0.5f, [&] { ++called; });
  EXPECT_TRUE(log.Contains("[SoundManager] Fade Sound Fall! Null audio", engine::LogLevel::Warning));

  // A channel destroyed in the middle of a fade.
  sm->PlayBackgroundIngameMusic();
  sm->FadeOutBackgroundIngameMusic(1.0f, [&] { ++called; });
  h.Frames(5);
  log.Clear();
  // Only 5 frames of the 1 s fade have run. The fade then finds its channel gone, warns once and
  // ends without its callback. The log was cleared first so that the earlier null warning isn't
  // counted.
  engine::Destroy(level().gameObject());
  h.Seconds(1.2);
  EXPECT_EQ(log.Count("Fade Sound Fall!"), 1u);
  EXPECT_EQ(called, 0);

  // The destroyed music channel: starting, pausing and stopping do nothing; fades warn.
  sm->PlayBackgroundIngameMusic();
  sm->PauseBackgroundIngameMusic(true);
  sm->StopBackgroundIngameMusic();
  sm->FadeInBackgroundInGameMusic(0.2f, [&] { ++called; });
  h.Seconds(0.3);
  // One warning comes from the channel destroyed mid-fade and one from the fade-in just above. The
  // play, pause and stop calls add none, not even the pause that asks for a fade.
  EXPECT_EQ(log.Count("Fade Sound Fall!"), 2u);
  EXPECT_EQ(called, 0);
}

TEST_F(SoundFixture, LoopPlaysAtTheMusicVolumeUntilStopLoopDestroysIt) {
  sm->SetBackgroundVolume(0.7f);
  engine::AudioSource* loop = sm->Loop(sm->magmaCollisionGround);
  ASSERT_TRUE(loop);
  EXPECT_TRUE(loop->IsPlaying());
  EXPECT_TRUE(loop->loop());
  EXPECT_FLOAT_EQ(loop->volume(), 0.7f);
  EXPECT_EQ(loop->transform().parent(), &sm->transform());
  ASSERT_EQ(sm->loopAudios.size(), 1u);
  // Three clip lengths, since a sound played once would have ended after the first.
  h.Seconds(sm->magmaCollisionGround->Length() * 3);
  EXPECT_TRUE(loop->IsPlaying());

  // StopLoop destroys the source only at the end of the frame, so the raw pointer can still be
  // read right after it but not after the next frame. The handle turns empty then, which makes the
  // destruction visible.
  engine::Handle<engine::AudioSource> kept(loop);
  sm->StopLoop(loop);
  EXPECT_FALSE(loop->IsPlaying());
  EXPECT_TRUE(sm->loopAudios.empty());
  h.Frames(1);
  EXPECT_FALSE(kept) << "destroyed at the end of the frame";
  EXPECT_EQ(voices(), 0);
  sm->StopLoop(nullptr);
  EXPECT_EQ(sm->Loop(nullptr), nullptr);
}

}  // namespace
}  // namespace sound_test
