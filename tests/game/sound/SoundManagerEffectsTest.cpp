// Effects: the switch and volume gate, what a busy effect channel does in each mode, the pool, the
// per-name modes of PlayAudioClip, and clips missing from the bank.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "game/data/SaverData.h"
#include "SoundFixture.h"

namespace sound_test {
namespace {

using game::AudioClipDefine;
using game::PlaySoundType;
using game::SoundManager;

const PlaySoundType kModes[] = {PlaySoundType::None, PlaySoundType::Override, PlaySoundType::Duplicate};

// Pooled channels lent out sit directly under the manager.
std::vector<engine::AudioSource*> LentOut(SoundManager* sm) {
  // Selects by exact object name, so renaming the pooled objects would make this return an empty
  // list. Idle channels are not found here, which lets the tests tell lent from waiting.
  std::vector<engine::AudioSource*> out;
  for (engine::Transform* t : sm->transform().children())
    if (t->gameObject()->name() == "SoundEffect (pooled)")
      if (auto* s = t->gameObject()->GetComponent<engine::AudioSource>()) out.push_back(s);
  return out;
}

TEST_F(SoundFixture, TemplateGivesEveryEffectAClipAndFillsThePool) {
  // Effect numbers run from 0 to 20; the neighbours -1 and 21 must give null and not read past the
  // table.
  for (int i = 0; i <= 20; ++i) EXPECT_TRUE(sm->ClipOf(AudioClipDefine(i))) << "effect " << i;
  EXPECT_EQ(sm->ClipOf(AudioClipDefine(21)), nullptr);
  EXPECT_EQ(sm->ClipOf(AudioClipDefine(-1)), nullptr);
  EXPECT_TRUE(sm->clickEffect && sm->coinDrop2 && sm->coinDrop3 && sm->coinDrop4);
  EXPECT_EQ(sm->ClipOf(AudioClipDefine::CoinDrop), sm->coinDrop1);
  EXPECT_EQ(sm->PoolAvailable(), SoundManager::kPoolSize);
  EXPECT_TRUE(LentOut(sm).empty());
  for (const std::string& problem : engine::Resources::Lint("Prefabs/SoundManager/SoundManager")) ADD_FAILURE() << problem;
  // The fixture's capture starts before the manager is built, so warnings from loading the
  // template would be in it.
  EXPECT_FALSE(log.Contains("[SoundManager]")) << "the shipped template names only known sounds";
  EXPECT_EQ(SoundManager::Instance(), sm);
  EXPECT_EQ(sm->gameObject()->sceneIndex(), -1) << "kept across scene loads";
}

TEST_F(SoundFixture, NoEffectPlaysWithSoundSwitchedOffOrAtVolumeZeroWhateverTheMode) {
  struct Case {
    const char* name;
    bool soundOn;
    float volume;
  };
  // Each case closes one gate and leaves the other open: switch off at full volume, then switch on
  // at volume 0. Both must make SoundEffectEnable false.
  for (const Case& c : {Case{"switch off", false, 1.0f}, Case{"volume 0", true, 0.0f}}) {
    sm->SetSoundEffectEnable(c.soundOn);
    sm->SetSoundEffectVolume(c.volume);
    EXPECT_FALSE(sm->SoundEffectEnable()) << c.name;
    for (PlaySoundType mode : kModes) {
      // Idle channel, then a channel that something else keeps busy.
      sm->PlaySoundEffect(sm->levelPass, mode);
      sm->PlayClickEffect();
      EXPECT_EQ(voices(), 0) << c.name << ", mode " << int(mode);
      // Played straight on the source, past the manager's gate. The voice count is then measured,
      // not assumed, and the refused calls below must leave it unchanged.
      effect().PlayOneShot(sm->freeze);  // a sound already running
      int before = voices();
      sm->PlaySoundEffect(sm->levelPass, mode);
      sm->PlayAudioClip(AudioClipDefine::LevelPassPrincess, mode);
      EXPECT_EQ(voices(), before) << c.name << ", mode " << int(mode);
      EXPECT_EQ(sm->PoolAvailable(), SoundManager::kPoolSize);
      // Makes the channel idle again for the next mode.
      mixer().StopAll();
    }
  }
  sm->SetSoundEffectEnable(true);
  sm->SetSoundEffectVolume(1);
  sm->PlayClickEffect();
  EXPECT_EQ(voices(), 1) << "back on";
}

TEST_F(SoundFixture, BusyEffectChannelOverlapsCutsOrDuplicatesByMode) {
  struct Case {
    PlaySoundType mode;
    int voicesAfter;
    int onEffectChannel;  // one-shots still alive on the effect channel
    int pooled;           // pooled channels lent out
  };
  // With levelFail already sounding, None adds drawKey on the same channel (2 voices), Override
  // cuts levelFail (1 voice), and Duplicate puts drawKey on a pooled channel (2 voices, one on
  // each).
  const Case cases[] = {
      {PlaySoundType::None, 2, 2, 0},
      {PlaySoundType::Override, 1, 1, 0},
      {PlaySoundType::Duplicate, 2, 1, 1},
  };
  for (const Case& c : cases) {
    // Counts are compared as differences, because stopping a voice does not hand its channel back;
    // that takes time, and no frames run in this loop.
    const size_t lentBefore = LentOut(sm).size();
    sm->PlaySoundEffect(sm->levelFail, PlaySoundType::Override);
    ASSERT_TRUE(effect().IsPlaying());
    sm->PlaySoundEffect(sm->drawKey, c.mode);
    EXPECT_EQ(voices(), c.voicesAfter) << "mode " << int(c.mode);
    EXPECT_EQ(int(LentOut(sm).size() - lentBefore), c.pooled) << "mode " << int(c.mode);
    // Silencing the pooled channels leaves just the voices of the effect channel, which shows
    // where the second sound went.
    for (auto* s : LentOut(sm)) s->Stop();
    EXPECT_EQ(voices(), c.onEffectChannel) << "mode " << int(c.mode) << ": left on the effect channel";
    mixer().StopAll();
  }
}

TEST_F(SoundFixture, TwoQuickDuplicatesBothSoundAndThePooledChannelReturnsAfterOneRealSecond) {
  sm->SetSoundEffectVolume(0.6f);
  engine::Time::SetTimeScale(0);  // the return is counted in real time
  // The first call finds the effect channel idle and plays there even in Duplicate mode; the
  // second finds it busy and borrows from the pool. Hence two voices but one lent channel.
  sm->PlayAudioClip(AudioClipDefine::LevelPassPrincess, PlaySoundType::Duplicate);
  h.Frames(1);
  sm->PlayAudioClip(AudioClipDefine::LevelPassPrincess, PlaySoundType::Duplicate);
  EXPECT_EQ(voices(), 2);
  EXPECT_TRUE(effect().IsPlaying());
  auto lent = LentOut(sm);
  ASSERT_EQ(lent.size(), 1u);
  engine::AudioSource* pooled = lent[0];
  EXPECT_TRUE(pooled->IsPlaying());
  EXPECT_TRUE(pooled->gameObject()->activeInHierarchy());
  EXPECT_FLOAT_EQ(pooled->volume(), 0.6f) << "at the effect volume";
  EXPECT_EQ(sm->PoolAvailable(), SoundManager::kPoolSize - 1);

  h.Frames(58);  // 58/60 s after the lend
  EXPECT_EQ(sm->PoolAvailable(), SoundManager::kPoolSize - 1);
  EXPECT_EQ(LentOut(sm).size(), 1u);
  // 58 + 3 frames make 61/60 s, just past the one second after which the channel returns.
  h.Frames(3);
  EXPECT_EQ(sm->PoolAvailable(), SoundManager::kPoolSize);
  EXPECT_TRUE(LentOut(sm).empty());
  EXPECT_FALSE(pooled->gameObject()->activeSelf());
  // The time scale is global, so it is put back for the tests that follow.
  engine::Time::SetTimeScale(1);
}

TEST_F(SoundFixture, EveryDuplicateBeyondThePoolStillSounds) {
  sm->PlaySoundEffect(sm->freeze, PlaySoundType::Override);
  // The effect channel is kept busy first, so that all of these go to pooled channels. Two more
  // than the pool holds must be created on demand, and with the first sound that makes kPoolSize +
  // 3 voices.
  for (int i = 0; i < SoundManager::kPoolSize + 2; ++i) sm->PlaySoundEffect(sm->coinDrop1, PlaySoundType::Duplicate);
  EXPECT_EQ(voices(), SoundManager::kPoolSize + 3);
  EXPECT_EQ(LentOut(sm).size(), size_t(SoundManager::kPoolSize + 2));
  h.Seconds(1.1);
  EXPECT_EQ(sm->PoolAvailable(), SoundManager::kPoolSize + 2) << "the extra channels join the pool";
}

TEST_F(SoundFixture, OnlyLevelPassPrincessAndMagmaCollisionTakeTheCallersMode) {
  for (int i = 0; i <= 20; ++i) {
    const auto name = AudioClipDefine(i);
    const bool callerMode = name == AudioClipDefine::LevelPassPrincess || name == AudioClipDefine::MagmaCollision;
    // No frames run between effects, so channels lent for earlier ones are still out and must be
    // subtracted.
    const size_t lentBefore = LentOut(sm).size();
    sm->PlaySoundEffect(sm->rockImpact, PlaySoundType::Override);  // keep the channel busy
    // Asks for Duplicate throughout. Where the caller's mode counts, rockImpact goes on and a
    // pooled voice joins it (2 voices); elsewhere the new effect replaces rockImpact (1 voice).
    sm->PlayAudioClip(name, PlaySoundType::Duplicate);
    EXPECT_EQ(LentOut(sm).size() - lentBefore, callerMode ? 1u : 0u) << "effect " << i;
    EXPECT_EQ(voices(), callerMode ? 2 : 1) << "effect " << i << ": the others override";
    mixer().StopAll();
  }
  // Numbers outside the enum's range are ignored, without a voice.
  for (int outside : {-1, 21, 99}) {
    sm->PlayAudioClip(AudioClipDefine(outside), PlaySoundType::Override);
    EXPECT_EQ(voices(), 0) << outside;
  }
}

TEST_F(SoundFixture, EffectsPlayOnceAtTheEffectVolume) {
  sm->SetSoundEffectVolume(0.5f);
  sm->PlayAudioClip(AudioClipDefine::SwordSlash);
  ASSERT_EQ(voices(), 1);
  EXPECT_FLOAT_EQ(effect().volume(), 0.5f);
  // The extra 0.05 s lets the clip run out before the voices are counted.
  h.Seconds(sm->swordSlash->Length() + 0.05);
  EXPECT_EQ(voices(), 0) << "a one-shot never loops";
}

TEST_F(SoundFixture, UnknownSoundNameInTheTemplateIsLoggedOnceAndPlaysNothing) {
  log.Clear();
  engine::ReferenceResolver refs;
  // Applies one field to the live manager, which takes the same name lookup as the template does.
  // The unknown name leaves the field null.
  ASSERT_TRUE(engine::ComponentRegistry::Apply(*sm, nlohmann::json{{"levelPass", "noSuchSound"}}, refs));
  EXPECT_EQ(log.Count("noSuchSound"), 1u);
  EXPECT_TRUE(log.Contains("[SoundManager] levelPass", engine::LogLevel::Warning));
  EXPECT_EQ(sm->levelPass, nullptr);
  log.Clear();
  sm->PlayAudioClip(AudioClipDefine::LevelPass);
  sm->PlayAudioClip(AudioClipDefine::LevelPass, PlaySoundType::Duplicate);
  EXPECT_EQ(voices(), 0);
  // An effect without a clip is skipped silently, so a bad name is reported at load and not at
  // each play. The message reads the first line only when the check fails, when there is one.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
  sm->PlayAudioClip(AudioClipDefine::LevelFail);
  EXPECT_EQ(voices(), 1) << "the other effects are untouched";
}

TEST_F(SoundFixture, MissingEffectChannelPlaysNothing) {
  // Destroyed at once, not at the end of the frame, so the manager's reference is already empty on
  // the next line. From here effect() must not be called, as it dereferences that reference.
  engine::DestroyImmediate(effect().gameObject());
  EXPECT_FALSE(sm->soundEffect);
  sm->PlayClickEffect();
  sm->PlayAudioClip(AudioClipDefine::LevelPassPrincess, PlaySoundType::Duplicate);
  sm->SetSoundEffectVolume(0.3f);
  EXPECT_EQ(voices(), 0);
  // The volume is stored even though there is no channel to apply it to.
  EXPECT_FLOAT_EQ(sm->SoundEffectVolume(), 0.3f);
}

}  // namespace
}  // namespace sound_test
