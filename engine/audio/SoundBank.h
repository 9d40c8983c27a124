#pragma once
// Every synthesized sound of a folder, by name (the file name without ".json").
//
// Effects render while LoadFolder runs (a few milliseconds each). Music takes a few hundred
// milliseconds, so by default each piece renders on a worker thread of its own and Get waits for it
// only if it is asked for before it is ready; start-up does not pay for the music.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class SoundBank {
 public:
  SoundBank();
  ~SoundBank();  // waits for music still rendering
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // Loads every *.json directly in `folder`; a file that fails is logged and skipped. Answers how many
  // were taken (music still rendering counts). A sound already in the bank is replaced.
  int LoadFolder(const std::string& folder, bool musicInBackground = true);
  void Add(std::shared_ptr<AudioClip> clip);  // under clip->name

  // The clip, or nullptr with a [SoundBank] warning when there is no such sound (or it failed).
  std::shared_ptr<AudioClip> Get(const std::string& name) const;
  bool Has(const std::string& name) const;  // never warns; waits like Get
  std::vector<std::string> Names() const;   // sorted
  void WaitAll() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
