#pragma once
// Puts sound into the frame: the runtime's one mixer advances by each frame's real time after LateUpdate
// (so a paused application, whose frames skip that phase, holds every voice where it is), and the game's
// synthesized sounds are reachable by name.
//
// The bank is loaded from Assets::Root() + "/Sounds" on first use; with preloadBank, from the first
// frame on, on a worker (the assets root may still change between Runtime::Init and that frame), so the
// frame does not wait for the effects to render. Headless runs leave it to first use: a test that never
// plays a sound pays nothing. Music never holds up the main thread: it plays silent until it has
// rendered, and with renderMusic off (headless runs) it is never rendered at all. Rendering is
// deterministic, so a folder renders once per process and later engines (tests boot many) share that
// bank.
#include <future>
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

  // A sound of the running engine's bank; nullptr, without a warning, when there is no audio system or
  // no such sound (the caller says what stays silent). Music still rendering answers its silent clip.
  static std::shared_ptr<const AudioClip> FindClip(const std::string& name);

  void AfterUpdate() override;

 private:
  std::string BankFolder() const;
  std::shared_ptr<AudioMixer> mixer_;
  std::shared_ptr<SoundBank> bank_;
  std::future<std::shared_ptr<SoundBank>> loading_;  // the preload's worker
};

}  // namespace engine
