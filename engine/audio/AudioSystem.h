#pragma once
// Puts sound into the frame: the runtime's one mixer advances by each frame's real time after LateUpdate
// (so a paused application, whose frames skip that phase, holds every voice where it is), and the game's
// synthesized sounds are reachable by name.
//
// The bank is loaded from Assets::Root() + "/Sounds" on first use, or with preloadBank on the first
// frame. With effectsAtOnce off the load only reads the files: effects render on a worker and, like
// music, play silent at their full length until their samples arrive, so no frame waits for them.
// Tests that record the mix turn effectsAtOnce on and hear every effect from the first frame. Music
// never holds up the main thread: it plays silent until it has rendered, and with renderMusic off
// (headless runs) it is never rendered at all. Rendering is deterministic, so a folder renders once per
// process and later engines (tests boot many) share that bank.
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

class AudioClip;
class AudioMixer;
class SoundBank;

class AudioSystem : public System {
 public:
  explicit AudioSystem(std::shared_ptr<AudioMixer> mixer);
  ~AudioSystem() override;

  // The running engine's audio system, or nullptr.
  static AudioSystem* Get();
  // Adds the system (a null mixer gets a silent one) and makes its mixer the current one.
  static AudioSystem* Install(Engine& engine, std::shared_ptr<AudioMixer> mixer);

  AudioMixer& mixer() const { return *mixer_; }
  const std::shared_ptr<AudioMixer>& sharedMixer() const { return mixer_; }

  SoundBank& bank();
  // Uses the sounds of another folder from now on (tests, tools).
  void UseBankFolder(const std::string& folder);
  bool bankLoaded() const { return bank_ != nullptr; }
  bool preloadBank = false;
  bool renderMusic = true;  // false: music stays silent (set before the bank is first used)
  bool effectsAtOnce = true;  // false: effects render on a worker and play silent until ready

  // A sound of the running engine's bank; nullptr, without a warning, when there is no audio system or
  // no such sound (the caller says what stays silent). Music still rendering answers its silent clip.
  static std::shared_ptr<const AudioClip> FindClip(const std::string& name);

  void AfterUpdate() override;

 private:
  std::string BankFolder() const;
  std::shared_ptr<AudioMixer> mixer_;
  std::shared_ptr<SoundBank> bank_;
};

}  // namespace engine
