#pragma once
// A sound source in the scene: an AudioChannel on a GameObject, authored in templates as
//   { "type": "AudioSource", "clip": "musicMenu", "volume": 0.8, "loop": true, "playOnAwake": false }
// The clip is a sound name of the audio system's bank, looked up when the source first needs it (music
// may still be rendering while the template is built). A name the bank does not know is logged once and
// the source stays silent.
//
// Enabling the source with playOnAwake plays it; disabling it (or deactivating its object) stops it;
// destroying it stops every voice it started.
#include <memory>
#include <string>

#include "engine/audio/AudioChannel.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  bool playOnAwake = false;

  void Play();
  // An extra voice that overlaps whatever plays, at volume x volumeScale; never looped.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const { return channel_.IsPlaying(); }
  bool IsPaused() const { return channel_.IsPaused(); }

  float volume() const { return channel_.Volume(); }
  void SetVolume(float v) { channel_.SetVolume(v); }  // clamped to 0..1
  bool loop() const { return channel_.Loop(); }
  void SetLoop(bool l) { channel_.SetLoop(l); }
  double time() const { return channel_.Time(); }
  void SetTime(double seconds) { channel_.SetTime(seconds); }

  // The clip, looked up by name on first call when only a name was given (nullptr when unknown).
  std::shared_ptr<const AudioClip> clip();
  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::string& clipName() const { return clipName_; }
  // By sound name; "" clears the clip.
  void SetClipName(const std::string& name);

  // Clip, volume, loop and playOnAwake of another source; none of its voices.
  void CopySettingsFrom(AudioSource& other);

  AudioChannel& channel() { return channel_; }
  const AudioChannel& channel() const { return channel_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool Resolve();  // false when a named clip is unknown

  AudioChannel channel_;
  std::string clipName_;
  bool unresolved_ = false;  // a name waits for its lookup
  bool missing_ = false;     // the lookup failed (logged)
};

}  // namespace engine
