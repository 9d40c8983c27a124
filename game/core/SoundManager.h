#pragma once
// Plays the two music tracks (menus and level) and the short effects, honouring the player's sound and
// music switches (SaverData) and the two volumes (kept scrambled in the preference store), and offers
// fades and looping sounds. Built from "Prefabs/SoundManager/SoundManager" on first use and kept for the
// whole run; its template carries the three channels and names the sound of every clip field.
//
// Effects play on the effect channel; a Duplicate effect that finds it busy plays on one of 30 pooled
// copies of that channel instead, which goes back to the pool 1 s of real time later (the pool grows
// when all are out). Fades run as routines on the manager, in scaled time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/AudioClipDefine.h"
#include "game/core/PlaySoundType.h"
#include "game/core/SingletonResourcesAlive.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class ScrambledPrefs;

class SoundManager : public SingletonResourcesAlive<SoundManager> {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;
  using Channel = engine::Handle<engine::AudioSource>;

  static constexpr const char* kBackgroundMusicVolumeKey = "BackgroundMusicVolume";
  static constexpr const char* kSoundEffectVolumeKey = "SoundEffectVolume";
  static constexpr int kPoolSize = 30;
  static constexpr float kPoolReturnDelay = 1.0f;  // real seconds

  SoundManager();
  ~SoundManager() override;

  Channel backgroundMusic;   // menu music
  Channel backgroundIngame;  // level music
  Channel soundEffect;       // effects; the model of the pooled channels
  Clip clickEffect;
  Clip levelPass, levelPassPrincess, levelFail, princeDie, princeWin, swordSlash;
  Clip coinDrop1, coinDrop2, coinDrop3, coinDrop4;  // only coinDrop1 is played
  Clip magmaCollision, magmaCollisionGround, rockImpact, princessHurt, princessRescued, metalImpact;
  Clip drawKey, trollDie, trollAtack, bugDie, bugBite, clapWin, coinApply, freeze;
  std::vector<Channel> loopAudios;  // channels made by Loop
  bool backgroundPausing = false;   // true after a pause, false after a play

  // Every clip field by its template name (the 21 effects, the three unplayed coin drops, the click).
  static const std::vector<std::pair<const char*, Clip SoundManager::*>>& ClipFields();
  // Template setter of a clip field: the bank's sound of that name, looked up when the manager wakes (at
  // once after that). An unknown name is logged then, once, and the effect plays nothing.
  void SetClipByName(Clip SoundManager::*field, const std::string& fieldName, const std::string& soundName);
  // The clip of a named effect; nullptr outside 0..20.
  Clip ClipOf(AudioClipDefine nameClip) const;

  // The caller's mode counts only for LevelPassPrincess and MagmaCollision; the rest play as Override.
  void PlayAudioClip(AudioClipDefine nameClip, PlaySoundType playSoundType = PlaySoundType::Override);
  void PlaySoundEffect(Clip clip, PlaySoundType playSoundType = PlaySoundType::Override);
  void PlayClickEffect();
  // A short effect laid over whatever plays: always on a pooled channel, so it neither cuts the effect
  // channel nor is cut by the next Override. Same switch and volume gate; the channel it took, or null.
  engine::AudioSource* PlayLayered(Clip clip);

  // Music switched on and music volume above 0. Writing a new value stores the switch, then starts the
  // menu music from its beginning (on) or pauses it (off), without fade.
  bool BackgroundMusicEnable();
  void SetBackgroundMusicEnable(bool value);
  // Sound switched on and effect volume above 0. Writing stores the switch.
  bool SoundEffectEnable();
  void SetSoundEffectEnable(bool value);
  // 0..1, default 1. Writing clamps, stores and applies the value to the menu music channel (music) or
  // the effect channel (effects).
  float BackgroundVolume();
  void SetBackgroundVolume(float value);
  float SoundEffectVolume();
  void SetSoundEffectVolume(float value);

  // Nothing when the channel is missing or already playing, or music is off (switch or volume 0).
  void PlayBackgroundMusic(bool resume = false, bool fadein = false, float fadeDuration = 1.0f);
  void PlayBackgroundIngameMusic(bool resume = false, bool fadein = false, float fadeDuration = 1.0f);
  // Nothing when the channel is not playing. With fade: fade out, then pause or stop.
  void PauseBackgroundMusic(bool fadeout = false, float fadeDuration = 1.0f);
  void PauseBackgroundIngameMusic(bool fadeout = false, float fadeDuration = 1.0f);
  void StopBackgroundMusic(bool fadeout = false, float fadeDuration = 1.0f);
  void StopBackgroundIngameMusic(bool fadeout = false, float fadeDuration = 1.0f);

  // From 0 to the music volume, or from the current volume to 0.
  void FadeInBackgroundMusic(float duration, std::function<void()> callback = nullptr);
  void FadeInBackgroundInGameMusic(float duration, std::function<void()> callback = nullptr);
  void FadeOutBackgroundMusic(float duration, std::function<void()> callback = nullptr);
  void FadeOutBackgroundIngameMusic(float duration, std::function<void()> callback = nullptr);
  void FadeInSound(Channel channel, float toVolume, float duration, std::function<void()> callback = nullptr);
  void FadeOutSound(Channel channel, float duration, std::function<void()> callback = nullptr);
  // The per-frame fade: volume = from + clamp(t / duration, 0, 1) x (to - from), t in scaled time; at the
  // end the volume is `to` and the callback runs. A missing channel (also one destroyed mid-fade) is
  // logged and ends the fade without the callback.
  engine::Routine IEFadeSound(Channel channel, float from, float to, float duration, std::function<void()> callback);

  // A new channel under the manager playing clip in a loop at the music volume (nullptr for no clip).
  engine::AudioSource* Loop(Clip clip);
  // Stops, forgets and destroys a channel made by Loop.
  void StopLoop(Channel channel);

  // Pooled effect channels waiting for use.
  int PoolAvailable() const;

 protected:
  void OnAwake() override;

 private:
  struct PendingClip {
    Clip SoundManager::*field;
    std::string fieldName, soundName;
  };
  void ResolveClip(const PendingClip& p);
  ScrambledPrefs& Prefs();
  void PlayMusic(engine::AudioSource* channel, bool resume, bool fadein, float fadeDuration);
  void EndMusic(engine::AudioSource* channel, bool pause, bool fadeout, float fadeDuration);
  engine::AudioSource* NewPooled();
  engine::AudioSource* TakePooled();
  void ReturnPooled(engine::AudioSource* channel);
  engine::Routine ReturnAfter(Channel channel, float seconds);

  engine::Handle<engine::GameObject> poolRoot_;
  std::vector<Channel> pool_;  // idle
  std::unique_ptr<ScrambledPrefs> prefs_;
  // The effect volume as last read, and the store and its revision it was read at: every effect asks.
  float effectVolume_ = 0;
  const void* effectVolumeStore_ = nullptr;
  uint64_t effectVolumeRevision_ = 0;
  std::vector<PendingClip> pendingClips_;
  bool warnedNoAudio_ = false;
};

}  // namespace game
