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

// One bank per folder (and music mode) for the whole process: the clips never change once rendered.
// `loaded` answers how many sounds a new bank took (-1: the bank was there already).
std::shared_ptr<SoundBank> SharedBank(const std::string& folder, MusicMode music, EffectMode effects, int* loaded) {
  static std::mutex mutex;
  static std::map<std::pair<std::string, MusicMode>, std::shared_ptr<SoundBank>> banks;
  std::lock_guard lock(mutex);
  auto& slot = banks[{folder, music}];
  *loaded = -1;
  if (!slot) {
    slot = std::make_shared<SoundBank>();
    *loaded = slot->LoadFolder(folder, music, effects);
  }
  return slot;
}

std::shared_ptr<SoundBank> Adopt(const std::string& folder, MusicMode music, bool effectsAtOnce) {
  int n = 0;
  auto bank = SharedBank(folder, music, effectsAtOnce ? EffectMode::AtOnce : EffectMode::Background, &n);
  // A bank some earlier engine loaded in the background may still be rendering.
  if (effectsAtOnce) bank->WaitEffects();
  if (n >= 0) Log::Info("[AudioSystem] " + std::to_string(n) + " sounds from " + folder);
  return bank;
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

std::string AudioSystem::BankFolder() const { return Assets::Root() + "/Sounds"; }

SoundBank& AudioSystem::bank() {
  if (!bank_) bank_ = Adopt(BankFolder(), renderMusic ? MusicMode::Background : MusicMode::Skip, effectsAtOnce);
  return *bank_;
}

void AudioSystem::UseBankFolder(const std::string& folder) {
  bank_ = Adopt(folder, renderMusic ? MusicMode::Background : MusicMode::Skip, effectsAtOnce);
}

std::shared_ptr<const AudioClip> AudioSystem::FindClip(const std::string& name) {
  AudioSystem* sys = Get();
  if (!sys || name.empty()) return nullptr;
  SoundBank& b = sys->bank();
  // Has goes first because Get warns about an unknown name.
  return b.Has(name) ? b.Get(name) : nullptr;
}

void AudioSystem::AfterUpdate() {
  if (preloadBank && !bank_) bank();  // the assets root is settled by the first frame
  if (bank_) bank_->Poll();
  mixer_->Advance(Time::unscaledDeltaTime());
}

}  // namespace engine
