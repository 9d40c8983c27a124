#pragma once
// The sound source the game holds: a clip, a volume, a loop flag and the voices it started.
//
// - Play() restarts the main voice from the beginning with the channel's clip, volume and loop flag.
// - PlayOneShot(clip, scale) starts an extra voice that overlaps whatever plays; it is never looped.
// - Stop() stops the main voice and every one-shot started from this channel; Pause()/UnPause() hold
//   and release them all, keeping their positions.
// - IsPlaying() is true while any of its voices sounds (a one-shot counts), false while paused.
// - SetVolume applies at once to running voices (a one-shot plays at volume x its scale,
//   capped at 1).
// - SetClip with a different clip stops the main voice (one-shots play on); SetLoop changes the running
//   main voice too.
// - Copies take the settings (mixer, clip, volume, loop) but no voices; destroying a channel stops its
//   voices.
// Without a live mixer the channel binds to AudioMixer::Current() when it next plays. The mixer is held
// weakly: while there is none every call does nothing.
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioChannel {
 public:
  AudioChannel() = default;
  explicit AudioChannel(const std::shared_ptr<AudioMixer>& mixer) : mixer_(mixer) {}
  ~AudioChannel();
  AudioChannel(const AudioChannel& other);
  AudioChannel& operator=(const AudioChannel& other);
  AudioChannel(AudioChannel&& other) noexcept;
  AudioChannel& operator=(AudioChannel&& other) noexcept;

  void SetMixer(const std::shared_ptr<AudioMixer>& mixer);  // stops what plays on the old one

  void Play();
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const;
  bool IsPaused() const;  // some voice is held by Pause

  float Volume() const { return volume_; }
  void SetVolume(float volume);
  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  // Position of the main voice in seconds (0 when it is not running).
  double Time() const;
  void SetTime(double seconds);
  VoiceId MainVoice() const { return main_; }

 private:
  struct Shot {
    VoiceId id;
    float scale;
  };
  std::shared_ptr<AudioMixer> Mixer() const { return mixer_.lock(); }
  std::shared_ptr<AudioMixer> BindMixer();
  void Prune();

  std::weak_ptr<AudioMixer> mixer_;
  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  VoiceId main_ = kNoVoice;
  static constexpr size_t kShotsAhead = 8;
  std::vector<Shot> shots_;
};

}  // namespace engine
