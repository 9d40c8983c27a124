/*
 * Turns requests for effects, music, fades and loops into calls on engine audio channels, after
 * checking the player's switches in SaverData and a volume clamped to 0..1. Clip names that arrive
 * before the component wakes wait in a queue, which OnAwake resolves before it fills the pool. An
 * effect goes to the shared effect channel or to a pooled copy that a coroutine later puts back.
 * Music starts and ends in PlayMusic and EndMusic, while the fades run in IEFadeSound, whose
 * callback does a faded pause or stop. Channels are kept as handles and fetched again after a
 * wait, since their objects may be gone by then.
 */
#include "game/core/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "game/core/Logs.h"
#include "game/core/ScrambledPrefs.h"
#include "game/data/SaverData.h"

namespace game {

namespace {

float Clamp01(float v) {
  // NaN > 0 is false, so the negated test returns 0 for it; a plain v <= 0 would let NaN through
  // to the last line. So -0.2 gives 0, 0.4 stays 0.4 and 1.7 gives 1.
  if (!(v > 0.0f)) return 0.0f;  // NaN too
  return v > 1.0f ? 1.0f : v;
}

// AudioClipDefine order.
constexpr SoundManager::Clip SoundManager::*kEffects[] = {
    &SoundManager::levelPass,      &SoundManager::levelPassPrincess,    &SoundManager::levelFail,
    &SoundManager::princeDie,      &SoundManager::princeWin,            &SoundManager::swordSlash,
    &SoundManager::coinDrop1,      &SoundManager::magmaCollision,       &SoundManager::magmaCollisionGround,
    &SoundManager::rockImpact,     &SoundManager::princessHurt,         &SoundManager::princessRescued,
    &SoundManager::metalImpact,    &SoundManager::drawKey,              &SoundManager::trollDie,
    &SoundManager::trollAtack,     &SoundManager::bugDie,               &SoundManager::bugBite,
    &SoundManager::clapWin,        &SoundManager::coinApply,            &SoundManager::freeze,
};
// The enum value is the index into the table, so a new effect placed before Freeze needs its row
// at the same position. This check compares the count only: two swapped rows still compile and
// play each other's clip.
static_assert(std::size(kEffects) == size_t(AudioClipDefine::Freeze) + 1);

}  // namespace

// Defined here because prefs_ is a unique_ptr to ScrambledPrefs, which the header only
// forward-declares; deleting it needs the complete type.
SoundManager::SoundManager() = default;
SoundManager::~SoundManager() = default;

const std::vector<std::pair<const char*, SoundManager::Clip SoundManager::*>>& SoundManager::ClipFields() {
  // Built on the first call and then shared. The strings are the keys templates use, so renaming
  // one breaks the templates that set it.
  static const std::vector<std::pair<const char*, Clip SoundManager::*>> fields = {
      {"clickEffect", &SoundManager::clickEffect},
      {"levelPass", &SoundManager::levelPass},
      {"levelPassPrincess", &SoundManager::levelPassPrincess},
      {"levelFail", &SoundManager::levelFail},
      {"princeDie", &SoundManager::princeDie},
      {"princeWin", &SoundManager::princeWin},
      {"swordSlash", &SoundManager::swordSlash},
      {"coinDrop1", &SoundManager::coinDrop1},
      {"coinDrop2", &SoundManager::coinDrop2},
      {"coinDrop3", &SoundManager::coinDrop3},
      {"coinDrop4", &SoundManager::coinDrop4},
      {"magmaCollision", &SoundManager::magmaCollision},
      {"magmaCollisionGround", &SoundManager::magmaCollisionGround},
      {"rockImpact", &SoundManager::rockImpact},
      {"princessHurt", &SoundManager::princessHurt},
      {"princessRescued", &SoundManager::princessRescued},
      {"metalImpact", &SoundManager::metalImpact},
      {"drawKey", &SoundManager::drawKey},
      {"trollDie", &SoundManager::trollDie},
      {"trollAtack", &SoundManager::trollAtack},
      {"bugDie", &SoundManager::bugDie},
      {"bugBite", &SoundManager::bugBite},
      {"clapWin", &SoundManager::clapWin},
      {"coinApply", &SoundManager::coinApply},
      {"freeze", &SoundManager::freeze},
  };
  return fields;
}

void SoundManager::SetClipByName(Clip SoundManager::*field, const std::string& fieldName,
                                 const std::string& soundName) {
  this->*field = nullptr;
  // A later name replaces one still waiting for the same field: "a" then "b" before waking looks
  // up only "b", and an empty name cancels the wait.
  std::erase_if(pendingClips_, [field](const PendingClip& p) { return p.field == field; });
  if (soundName.empty()) return;
  // Looked up once the manager wakes (a template being linted never wakes and needs no sounds).
  if (!awoken()) {
    pendingClips_.push_back({field, fieldName, soundName});
    return;
  }
  ResolveClip({field, fieldName, soundName});
}

void SoundManager::ResolveClip(const PendingClip& p) {
  if (!engine::AudioSystem::Get()) {
    if (!warnedNoAudio_) engine::Log::Warning("[SoundManager] no audio system: every effect stays silent");
    // One warning per manager is enough; without the flag each of the 25 clip fields could log its
    // own. The field stays null and the name is not queued again.
    warnedNoAudio_ = true;
    return;
  }
  this->*p.field = engine::AudioSystem::FindClip(p.soundName);
  if (!(this->*p.field))
    engine::Log::Warning("[SoundManager] " + p.fieldName + ": no sound '" + p.soundName +
                         "' (that effect plays nothing)");
}

SoundManager::Clip SoundManager::ClipOf(AudioClipDefine nameClip) const {
  const int i = static_cast<int>(nameClip);
  if (i < 0 || i >= int(std::size(kEffects))) return nullptr;
  return this->*kEffects[i];
}

void SoundManager::OnAwake() {
  for (const PendingClip& p : pendingClips_) ResolveClip(p);
  pendingClips_.clear();
  engine::GameObject* root = engine::GameObject::Create("EffectPool", gameObject());
  // Has to be set before the loop below, because NewPooled returns null without a root.
  poolRoot_ = root;
  if (!soundEffect) return;  // no effect channel: nothing is ever pooled
  for (int i = 0; i < kPoolSize; ++i)
    if (engine::AudioSource* s = NewPooled()) pool_.emplace_back(s);
}

ScrambledPrefs& SoundManager::Prefs() {
  engine::Preferences& store = SaverData::Store();
  // The wrapper is bound to one store, so it is rebuilt when SaverData hands out another. A
  // reference from an earlier call dangles after such a rebuild, so fetch it anew rather than
  // keeping it.
  if (!prefs_ || &prefs_->store() != &store) prefs_ = std::make_unique<ScrambledPrefs>(store);
  return *prefs_;
}

// ---- effects ----
void SoundManager::PlayAudioClip(AudioClipDefine nameClip, PlaySoundType playSoundType) {
  const int i = static_cast<int>(nameClip);
  if (i < 0 || i >= int(std::size(kEffects))) return;
  // LevelPass passed with Duplicate, for instance, still plays as Override and cuts what the
  // effect channel is playing.
  const bool callerMode = nameClip == AudioClipDefine::LevelPassPrincess || nameClip == AudioClipDefine::MagmaCollision;
  PlaySoundEffect(this->*kEffects[i], callerMode ? playSoundType : PlaySoundType::Override);
}

void SoundManager::PlayClickEffect() { PlaySoundEffect(clickEffect, PlaySoundType::Override); }

// The mode matters only while the effect channel is busy. Duplicate then moves to a pooled
// channel, Override stops the running sound first, and any other mode goes straight to PlayOneShot
// on the same channel.
void SoundManager::PlaySoundEffect(Clip clip, PlaySoundType playSoundType) {
  engine::AudioSource* channel = soundEffect.Get();
  if (!channel || !SaverData::Sound()) return;
  const float volume = SoundEffectVolume();
  if (volume <= 0.0f || !clip) return;  // a missing clip was reported when the template was read
  if (channel->IsPlaying()) {
    if (playSoundType == PlaySoundType::Duplicate) {
      engine::AudioSource* pooled = TakePooled();
      if (!pooled) return;
      pooled->SetVolume(volume);
      pooled->PlayOneShot(clip);
      // The return runs on a fixed delay, whatever the clip's length, and switches the channel's
      // object off.
      StartCoroutine(ReturnAfter(Channel(pooled), kPoolReturnDelay));
      return;
    }
    if (playSoundType == PlaySoundType::Override) channel->Stop();
  }
  channel->SetVolume(volume);
  channel->PlayOneShot(std::move(clip));
}

// Needs soundEffect although it never plays on it, since that channel is the model for new pooled
// ones. The returned pointer is only on loan: after kPoolReturnDelay the channel is idle again and
// may serve another effect, so callers should not keep it.
engine::AudioSource* SoundManager::PlayLayered(Clip clip) {
  if (!soundEffect || !SaverData::Sound() || !clip) return nullptr;
  const float volume = SoundEffectVolume();
  if (volume <= 0.0f) return nullptr;
  engine::AudioSource* pooled = TakePooled();
  if (!pooled) return nullptr;
  pooled->SetVolume(volume);
  pooled->PlayOneShot(std::move(clip));
  StartCoroutine(ReturnAfter(Channel(pooled), kPoolReturnDelay));
  return pooled;
}

// ---- pool ----
engine::AudioSource* SoundManager::NewPooled() {
  engine::AudioSource* model = soundEffect.Get();
  engine::GameObject* root = poolRoot_.Get();
  if (!model || !root) return nullptr;
  engine::GameObject* go = engine::GameObject::Create(model->gameObject()->name() + " (pooled)", root);
  // Switched off before the source is added, so the settings are in place before the object is
  // first activated by TakePooled.
  go->SetActive(false);
  auto* s = go->AddComponent<engine::AudioSource>();
  s->CopySettingsFrom(*model);
  // Must follow CopySettingsFrom, which could otherwise overwrite it with the model's value.
  s->playOnAwake = false;
  return s;
}

engine::AudioSource* SoundManager::TakePooled() {
  engine::AudioSource* s = nullptr;
  // Handles whose channel was destroyed while idle are dropped on the way to the first live one.
  while (!s && !pool_.empty()) {
    s = pool_.back().Get();
    pool_.pop_back();
  }
  if (!s) s = NewPooled();  // every pooled channel is out: grow
  if (!s) return nullptr;
  s->transform().SetParent(&transform(), false);
  s->gameObject()->SetActive(true);
  return s;
}

void SoundManager::ReturnPooled(engine::AudioSource* channel) {
  engine::GameObject* root = poolRoot_.Get();
  // A channel destroyed during its delay arrives here as null and is simply not returned;
  // TakePooled makes a new one when the pool runs dry.
  if (!channel || !root) return;
  channel->gameObject()->SetActive(false);  // stops what it still plays
  channel->transform().SetParent(&root->transform(), false);
  pool_.emplace_back(channel);
}

// The handle is taken by value so that it lives in the coroutine's frame after the caller has
// returned. Waiting in real time keeps channels coming back while game time is slowed or stopped.
engine::Routine SoundManager::ReturnAfter(Channel channel, float seconds) {
  co_await engine::WaitRealtime{seconds};
  ReturnPooled(channel.Get());
}

int SoundManager::PoolAvailable() const {
  // Counts live handles rather than taking the size, since dead ones stay in the list until
  // TakePooled pops them.
  return int(std::count_if(pool_.begin(), pool_.end(), [](const Channel& c) { return bool(c); }));
}

// ---- switches and volumes ----
bool SoundManager::BackgroundMusicEnable() { return SaverData::Music() && BackgroundVolume() > 0.0f; }

void SoundManager::SetBackgroundMusicEnable(bool value) {
  if (value == SaverData::Music()) return;
  // Stored before the music starts, because PlayMusic refuses while the switch reads off.
  SaverData::SetMusic(value);
  if (value)
    PlayBackgroundMusic(false, false);
  else
    PauseBackgroundMusic(false);
}

bool SoundManager::SoundEffectEnable() { return SaverData::Sound() && SoundEffectVolume() > 0.0f; }

// The switch is read when an effect starts, so one already sounding plays on.
void SoundManager::SetSoundEffectEnable(bool value) { SaverData::SetSound(value); }

float SoundManager::BackgroundVolume() { return Clamp01(Prefs().GetFloat(kBackgroundMusicVolumeKey, 1.0f)); }

void SoundManager::SetBackgroundVolume(float value) {
  value = Clamp01(value);
  Prefs().SetFloat(kBackgroundMusicVolumeKey, value);
  if (engine::AudioSource* c = backgroundMusic.Get()) c->SetVolume(value);
}

float SoundManager::SoundEffectVolume() {
  ScrambledPrefs& prefs = Prefs();
  const engine::Preferences& store = prefs.store();
  const uint64_t revision = store.Revision();
  // The store is compared as well as the revision, since two stores may share a revision number.
  // SetSoundEffectVolume leaves the cached value alone and relies on its write changing the
  // revision.
  if (effectVolumeStore_ != &store || effectVolumeRevision_ != revision) {
    effectVolume_ = Clamp01(prefs.GetFloat(kSoundEffectVolumeKey, 1.0f));
    effectVolumeStore_ = &store;
    effectVolumeRevision_ = revision;
  }
  return effectVolume_;
}

void SoundManager::SetSoundEffectVolume(float value) {
  value = Clamp01(value);
  Prefs().SetFloat(kSoundEffectVolumeKey, value);
  if (engine::AudioSource* c = soundEffect.Get()) c->SetVolume(value);
}

// ---- music ----
void SoundManager::PlayMusic(engine::AudioSource* channel, bool resume, bool fadein, float fadeDuration) {
  if (!channel || !SaverData::Music()) return;
  const float volume = BackgroundVolume();
  // Music refused at volume 0 is not remembered: raising the volume later does not start it, so it
  // must be requested again.
  if (volume <= 0.0f || channel->IsPlaying()) return;
  backgroundPausing = false;
  if (resume)
    channel->UnPause();
  else
    channel->Play();
  if (fadein)
    FadeInSound(Channel(channel), volume, fadeDuration);
  else
    channel->SetVolume(volume);
}

void SoundManager::EndMusic(engine::AudioSource* channel, bool pause, bool fadeout, float fadeDuration) {
  if (!channel || !channel->IsPlaying()) return;
  // Set when the pause is requested, not when a fade completes it. A stop leaves the flag as it
  // was.
  if (pause) backgroundPausing = true;
  if (!fadeout) {
    if (pause)
      channel->Pause();
    else
      channel->Stop();
    return;
  }
  Channel h(channel);
  // The channel keeps playing until the fade ends, so a PlayMusic call on it meanwhile does
  // nothing. The lambda copies the handle and the flag because it runs after this method has
  // returned.
  FadeOutSound(h, fadeDuration, [h, pause] {
    if (engine::AudioSource* c = h.Get()) {
      if (pause)
        c->Pause();
      else
        c->Stop();
    }
  });
}

void SoundManager::PlayBackgroundMusic(bool resume, bool fadein, float fadeDuration) {
  PlayMusic(backgroundMusic.Get(), resume, fadein, fadeDuration);
}
void SoundManager::PlayBackgroundIngameMusic(bool resume, bool fadein, float fadeDuration) {
  PlayMusic(backgroundIngame.Get(), resume, fadein, fadeDuration);
}
void SoundManager::PauseBackgroundMusic(bool fadeout, float fadeDuration) {
  EndMusic(backgroundMusic.Get(), true, fadeout, fadeDuration);
}
void SoundManager::PauseBackgroundIngameMusic(bool fadeout, float fadeDuration) {
  EndMusic(backgroundIngame.Get(), true, fadeout, fadeDuration);
}
void SoundManager::StopBackgroundMusic(bool fadeout, float fadeDuration) {
  EndMusic(backgroundMusic.Get(), false, fadeout, fadeDuration);
}
void SoundManager::StopBackgroundIngameMusic(bool fadeout, float fadeDuration) {
  EndMusic(backgroundIngame.Get(), false, fadeout, fadeDuration);
}

// ---- fades ----
void SoundManager::FadeInBackgroundMusic(float duration, std::function<void()> callback) {
  // Moves the volume only: unlike PlayMusic, it neither starts the channel nor checks the music
  // switch.
  FadeInSound(backgroundMusic, BackgroundVolume(), duration, std::move(callback));
}
void SoundManager::FadeInBackgroundInGameMusic(float duration, std::function<void()> callback) {
  FadeInSound(backgroundIngame, BackgroundVolume(), duration, std::move(callback));
}
void SoundManager::FadeOutBackgroundMusic(float duration, std::function<void()> callback) {
  // The channel plays on at volume 0 unless the callback pauses or stops it.
  FadeOutSound(backgroundMusic, duration, std::move(callback));
}
void SoundManager::FadeOutBackgroundIngameMusic(float duration, std::function<void()> callback) {
  FadeOutSound(backgroundIngame, duration, std::move(callback));
}

void SoundManager::FadeInSound(Channel channel, float toVolume, float duration, std::function<void()> callback) {
  StartCoroutine(IEFadeSound(channel, 0.0f, toVolume, duration, std::move(callback)));
}

void SoundManager::FadeOutSound(Channel channel, float duration, std::function<void()> callback) {
  // The starting volume is read at the time of the call. A missing channel gives 0 and is left for
  // the routine to log.
  const float from = channel ? channel->volume() : 0.0f;
  StartCoroutine(IEFadeSound(channel, from, 0.0f, duration, std::move(callback)));
}

engine::Routine SoundManager::IEFadeSound(Channel channel, float from, float to, float duration,
                                          std::function<void()> callback) {
  auto missing = [] { Logs::LogWarningFormat("[SoundManager] Fade Sound Fall! Null audio {0}", "null"); };
  if (!channel) {
    missing();
    co_return;
  }
  float t = 0.0f;
  // A duration of 0 or less skips the loop, which also avoids dividing by zero: the final volume
  // is set and the callback runs without a wait.
  while (t < duration) {
    t += engine::Time::deltaTime();
    engine::AudioSource* c = channel.Get();
    if (!c) {
      missing();
      co_return;
    }
    // Fading from 0.8 to 0 over 0.5 s, t = 0.125 gives 0.8 + 0.25 x (0 - 0.8) = 0.6. The clamp
    // keeps a last step past the duration from overshooting.
    c->SetVolume(from + std::clamp(t / duration, 0.0f, 1.0f) * (to - from));
    co_await engine::NextFrame{};
  }
  engine::AudioSource* c = channel.Get();
  if (!c) {
    missing();
    co_return;
  }
  c->SetVolume(to);
  // Runs after the final volume is set, so EndMusic pauses or stops a track that is already
  // silent.
  if (callback) callback();
}

// ---- loops ----
engine::AudioSource* SoundManager::Loop(Clip clip) {
  if (!clip) return nullptr;
  // The name is read here, before the clip is moved into the source below.
  engine::GameObject* go = engine::GameObject::Create("Loop " + clip->name, gameObject());
  auto* s = go->AddComponent<engine::AudioSource>();
  s->SetClip(std::move(clip));
  s->SetLoop(true);
  // Taken once: a later SetBackgroundVolume does not reach running loops.
  s->SetVolume(BackgroundVolume());
  s->Play();
  loopAudios.emplace_back(s);
  return s;
}

void SoundManager::StopLoop(Channel channel) {
  // Also clears out loops whose channels were destroyed elsewhere.
  std::erase_if(loopAudios, [&channel](const Channel& c) { return !c || c == channel; });
  engine::AudioSource* s = channel.Get();
  if (!s) return;
  // Silences the loop at once, as the object itself goes only at the end of the frame. The whole
  // object is destroyed, whether or not the channel was in loopAudios, so pass only channels made
  // by Loop.
  s->Stop();
  engine::Destroy(s->gameObject());
}

}  // namespace game
