#pragma once
// Puts sound into the frame: the runtime's one mixer advances by each frame's real time after LateUpdate
// (so a paused application, whose frames skip that phase, holds every voice where it is), and the game's
// synthesized sounds are reachable by name.
//
// The bank is loaded from Assets::Root() + "/Sounds" on first use; with preloadBank, at the latest on the
// first frame, so that music renders while the first scene shows (the assets root may still change
// between Runtime::Init and that frame). Headless runs leave it to first use: a test that never plays a
// sound pays nothing. Rendering is deterministic, so a folder renders once per process and later engines
// (tests boot many) share that bank.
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

  // A sound of the running engine's bank; nullptr, without a warning, when there is no audio system or
  // no such sound (the caller says what stays silent). Waits for music that is still rendering.
  static std::shared_ptr<const AudioClip> FindClip(const std::string& name);

  void AfterUpdate() override;

 private:
  std::shared_ptr<AudioMixer> mixer_;
  std::shared_ptr<SoundBank> bank_;
};

}  // namespace engine
