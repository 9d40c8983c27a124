#pragma once
// Every synthesized sound of a folder, by name (the file name without ".json").
//
// Effects render while LoadFolder runs (a few milliseconds each), or with EffectMode::Background one
// after another on one worker: then, like music, each clip exists at once with its final length and
// plays as silence until Poll puts its samples in, so nothing waits and voices last as long either way. Music takes a few hundred
// milliseconds, and nobody waits for it: its clip exists at once with its final length and plays as
// silence (voices start, move and end as usual) until its samples are ready. By default each piece
// renders on a worker thread of its own and Poll, on the thread that mixes (the main thread), puts the
// samples in; MusicMode::Skip never renders music at all (headless runs nobody hears).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class MusicMode {
  Background,  // render on workers; Poll installs the samples
  Foreground,  // render inside LoadFolder
  Skip,        // silent clips of the right length, never rendered
};

enum class EffectMode {
  AtOnce,      // rendered inside LoadFolder
  Background,  // rendered on a worker; Poll installs the samples
};

class SoundBank {
 public:
  SoundBank();
  ~SoundBank();  // stops music still rendering (quickly) and waits for its workers
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // Loads every *.json directly in `folder`; a file that fails is logged and skipped. Answers how many
  // were taken (music still rendering counts). A sound already in the bank is replaced.
  int LoadFolder(const std::string& folder, MusicMode music = MusicMode::Background,
                 EffectMode effects = EffectMode::AtOnce);
  int LoadFolder(const std::string& folder, bool musicInBackground) {
    return LoadFolder(folder, musicInBackground ? MusicMode::Background : MusicMode::Foreground);
  }
  void Add(std::shared_ptr<AudioClip> clip);  // under clip->name

  // The clip, or nullptr with a [SoundBank] warning when there is no such sound (or it failed). Music
  // may still be silent (AudioClip::Pending). Never waits.
  std::shared_ptr<AudioClip> Get(const std::string& name) const;
  bool Has(const std::string& name) const;  // never warns, never waits
  // Puts in the samples of music that finished rendering (and logs music that failed). Call it on the
  // thread that mixes; it never waits.
  void Poll() const;
  bool Rendering() const;  // some sound is still rendering
  // Waits for every effect still rendering and puts its samples in (mix-recording tests ask for that).
  void WaitEffects() const;
  // Waits for every effect and piece of music (tools and tests; the game never calls it).
  void WaitAll() const;
  std::vector<std::string> Names() const;  // sorted; waits like WaitAll

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
