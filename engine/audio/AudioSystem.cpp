/*
 * Owns the engine's mixer and sound bank and moves the mixer on in AfterUpdate. Install registers
 * the system and publishes its mixer through AudioMixer::SetCurrent; the destructor withdraws it.
 * Lookups go from FindClip through Get to the current engine's system, then to bank(), which takes
 * a process-wide bank from SharedBank when none is set yet.
 */
#include "engine/audio/AudioSystem.h"

#include <map>
#include <mutex>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// One bank per folder for the whole process: the clips never change once rendered.
std::shared_ptr<SoundBank> SharedBank(const std::string& folder) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<SoundBank>> banks;
  std::lock_guard lock(mutex);
  // A new folder gets a null slot here. The lock stays held during LoadFolder, so a second caller
  // waits and then receives the loaded bank.
  auto& slot = banks[folder];
  if (!slot) {
    slot = std::make_shared<SoundBank>();
    int n = slot->LoadFolder(folder);
    Log::Info("[AudioSystem] " + std::to_string(n) + " sounds from " + folder);
  }
  return slot;
}

}  // namespace

AudioSystem::AudioSystem(std::shared_ptr<AudioMixer> mixer) : mixer_(std::move(mixer)) {
  if (!mixer_) mixer_ = std::make_shared<AudioMixer>(AudioMixerOptions{false});
}

AudioSystem::~AudioSystem() {
  // Another system may have installed its own mixer since; that one must stay current.
  if (AudioMixer::Current() == mixer_) AudioMixer::SetCurrent(nullptr);
}

AudioSystem* AudioSystem::Get() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<AudioSystem>() : nullptr;
}

AudioSystem* AudioSystem::Install(Engine& engine, std::shared_ptr<AudioMixer> mixer) {
  AudioSystem* sys = engine.AddSystem(std::make_unique<AudioSystem>(std::move(mixer)));
  AudioMixer::SetCurrent(sys->mixer_);
  return sys;
}

SoundBank& AudioSystem::bank() {
  if (!bank_) bank_ = SharedBank(Assets::Root() + "/Sounds");
  return *bank_;
}

void AudioSystem::UseBankFolder(const std::string& folder) { bank_ = SharedBank(folder); }

std::shared_ptr<const AudioClip> AudioSystem::FindClip(const std::string& name) {
  AudioSystem* sys = Get();
  if (!sys || name.empty()) return nullptr;
  SoundBank& b = sys->bank();
  // Has goes first because Get warns about an unknown name.
  return b.Has(name) ? b.Get(name) : nullptr;
}

void AudioSystem::AfterUpdate() {
  if (preloadBank && !bank_) bank();
  mixer_->Advance(Time::unscaledDeltaTime());
}

}  // namespace engine
