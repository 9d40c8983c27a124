#pragma once
// Our own software mixer. The logical state (which voices play, where they are, when a one-shot ends)
// moves only when the engine calls Advance once per frame with the frame's time, so tests and headless
// runs are deterministic whatever the sound card does. When a device is open, Advance also mixes those
// same samples into a ring buffer that the device thread drains; without one (no driver, the dummy
// driver, init failure, or openDevice = false) the mixer runs silent and still keeps the state.
//
// Voices are named by VoiceId: a slot in the low 8 bits and the slot's generation above, so an id kept
// after its voice ended never reaches the voice that reuses the slot. When every slot is busy the oldest
// one-shot is stolen; looping voices are never stolen.
//
// Main thread only, except for the device callback, which touches nothing but the ring buffer.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = uint32_t;
constexpr VoiceId kNoVoice = 0;

struct AudioMixerOptions {
  bool openDevice = true;       // false: never touch SDL audio
  int maxVoices = 64;           // 1..255
  bool externalOutput = false;  // no device, but fill the ring for PullOutput (tests stand in for a card)
};

class AudioMixer {
 public:
  explicit AudioMixer(AudioMixerOptions options = {});
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // The mixer channels use when they were given none. Held weakly: the owner (the runtime) keeps it alive.
  static std::shared_ptr<AudioMixer> Current();
  static void SetCurrent(const std::shared_ptr<AudioMixer>& mixer);

  // Starts `clip` from its beginning. Volume is clamped to 0..1. kNoVoice (with a warning) for a missing
  // or empty clip, or when every slot holds a loop.
  VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, bool loop = false);
  void Stop(VoiceId id);
  void Pause(VoiceId id);
  void UnPause(VoiceId id);
  void StopAll();

  bool IsPlaying(VoiceId id) const;  // alive and not paused
  bool IsPaused(VoiceId id) const;
  bool IsAlive(VoiceId id) const;    // playing or paused
  double Position(VoiceId id) const;  // seconds into the clip; 0 when the voice is gone
  void SetPosition(VoiceId id, double seconds);
  float Volume(VoiceId id) const;
  void SetVolume(VoiceId id, float volume);
  bool Loop(VoiceId id) const;
  void SetLoop(VoiceId id, bool loop);
  const AudioClip* Clip(VoiceId id) const;

  float MasterVolume() const;
  void SetMasterVolume(float volume);

  // Moves every voice on by `seconds` of engine time (whole samples; the remainder carries to the next
  // call). Negative or non-finite steps are ignored.
  void Advance(double seconds);
  double Clock() const;  // seconds advanced so far

  int ActiveVoiceCount() const;  // playing or paused
  int MaxVoices() const;
  bool HasDevice() const;

  // Keeps every mixed sample (mono, 44100 Hz, after master volume) for tests and recordings.
  void SetCapture(bool on);
  std::vector<float> TakeCaptured();

  // The sound card's side of the ring: fills `out` with the oldest mixed samples, silence where there
  // are none. Output starts only once a few milliseconds are buffered (again after every underrun), and
  // the ring never holds more than kMaxLatencyFrames, so a game running ahead of the card stays in sync.
  // Any thread; the device callback calls it.
  void PullOutput(float* out, size_t frames);
  static constexpr size_t kPrimeFrames = 1024;
  static constexpr size_t kMaxLatencyFrames = 6144;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
