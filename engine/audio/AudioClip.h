#pragma once
// A sound in memory: mono float PCM at 44100 Hz, samples in -1..1.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  AudioClip() = default;
  AudioClip(std::string name, std::vector<float> samples) : name(std::move(name)), samples(std::move(samples)) {}

  std::string name;
  std::vector<float> samples;
  // Music still rendering: its length is known, its samples are not yet. It plays as silence (voices
  // start, move and end as usual) until the bank fills the samples in, on the main thread.
  size_t pendingFrames = 0;

  size_t Frames() const { return samples.empty() ? pendingFrames : samples.size(); }
  bool Pending() const { return samples.empty() && pendingFrames > 0; }
  double Length() const { return double(Frames()) / kSampleRate; }

  // Level measures used to balance effects against music.
  float Peak() const;  // largest |sample|
  float Rms() const;   // over the whole clip
  // Loudest RMS over any window of `seconds` (hop of a quarter window); the whole clip when shorter.
  // This is what a listener hears as the "loudness" of a short effect.
  float MaxWindowRms(double seconds = 0.1) const;

  static float ToDb(float linear);  // 20 log10, floored at -120 dB
  static float FromDb(float db);
};

}  // namespace engine
