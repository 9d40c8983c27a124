#pragma once
// Renders sounds from small JSON parameter files, so the repository holds text rather than recordings.
//
// An effect is a list of voices; a voice is one oscillator (sine, square, triangle, saw, noise) with a
// pitch sweep, an ADSR envelope, vibrato, tremolo, one-pole low/high-pass filters (also swept), extra
// partials and an optional repeat (echoing pings, crackles, claps). Music is a tempo, a major key,
// named instruments (voice templates) and tracks written as scale degrees ("1+3+5:2 r:1 5'@0.8"), so
// every pitched note stays in the key; its release tails wrap round to the start so the loop has no seam.
//
// Level: every clip is scaled to a target in dBFS ("level"). Effects are measured by their loudest
// 100 ms RMS window, music by its RMS over the whole loop; defaults put effects 3 dB above the music
// average, well inside the rule that no effect is more than 6 dB louder than the music. Sample peaks
// are then held under -1 dBFS, so nothing clips. The format is described in assets/Sounds/README.md.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class Synth {
 public:
  // nullptr and a message in *error (when given) for malformed or out-of-range parameters.
  // `cancel`, when given and set from another thread, stops a music render early (answers nullptr).
  static std::shared_ptr<AudioClip> Render(const std::string& jsonText, std::string* error,
                                           const std::atomic<bool>* cancel = nullptr);
  // Reads and renders a file; the clip is named after the file (no folder, no extension). Faults are
  // logged with the [Synth] tag and answer nullptr.
  static std::shared_ptr<AudioClip> LoadFile(const std::string& path, std::string* error = nullptr);
  // True when the text describes music (has "tracks"); cheap, no rendering.
  static bool IsMusic(const std::string& jsonText);
  // Sample frames the music will have once rendered (from its tempo, bars and beats per bar); 0 when the
  // text is not music or those are out of range. Cheap, no rendering.
  static size_t MusicFrames(const std::string& jsonText);
  // Sample frames the effect will have once rendered (its "duration", or where its last voice ends); 0
  // when the text is not an effect or its voices cannot be read. Parses, never renders.
  static size_t EffectFrames(const std::string& jsonText);
  // Either of the two from one reading of the text; *music says which kind it is.
  static size_t PendingFrames(const std::string& jsonText, bool* music);

  static constexpr double kMaxSeconds = 60.0;
  static constexpr float kPeakCeiling = 0.891f;  // -1 dBFS
  static constexpr float kDefaultEffectLevelDb = -15.0f;
  static constexpr float kDefaultMusicLevelDb = -18.0f;
};

}  // namespace engine
