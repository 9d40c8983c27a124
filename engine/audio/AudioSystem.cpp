#include "engine/audio/AudioSystem.h"

#include <chrono>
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
std::shared_ptr<SoundBank> SharedBank(const std::string& folder, MusicMode music, int* loaded) {
  static std::mutex mutex;
  static std::map<std::pair<std::string, MusicMode>, std::shared_ptr<SoundBank>> banks;
  std::lock_guard lock(mutex);
  auto& slot = banks[{folder, music}];
  *loaded = -1;
  if (!slot) {
    slot = std::make_shared<SoundBank>();
    *loaded = slot->LoadFolder(folder, music);
  }
  return slot;
}

std::shared_ptr<SoundBank> Adopt(const std::string& folder, MusicMode music) {
  int n = 0;
  auto bank = SharedBank(folder, music, &n);
  if (n >= 0) Log::Info("[AudioSystem] " + std::to_string(n) + " sounds from " + folder);
  return bank;
}

}  // namespace

AudioSystem::AudioSystem(std::shared_ptr<AudioMixer> mixer) : mixer_(std::move(mixer)) {
  if (!mixer_) mixer_ = std::make_shared<AudioMixer>(AudioMixerOptions{false});
}

AudioSystem::~AudioSystem() {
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
  if (!bank_ && loading_.valid()) {
    bank_ = loading_.get();  // asked for before the preload finished
    Log::Info("[AudioSystem] sounds from " + BankFolder());
  }
  if (!bank_) bank_ = Adopt(BankFolder(), renderMusic ? MusicMode::Background : MusicMode::Skip);
  return *bank_;
}

void AudioSystem::UseBankFolder(const std::string& folder) {
  if (loading_.valid()) loading_.wait();
  loading_ = {};
  bank_ = Adopt(folder, renderMusic ? MusicMode::Background : MusicMode::Skip);
}

std::shared_ptr<const AudioClip> AudioSystem::FindClip(const std::string& name) {
  AudioSystem* sys = Get();
  if (!sys || name.empty()) return nullptr;
  SoundBank& b = sys->bank();
  return b.Has(name) ? b.Get(name) : nullptr;
}

void AudioSystem::AfterUpdate() {
  if (preloadBank && !bank_) {
    if (!loading_.valid()) {
      const MusicMode music = renderMusic ? MusicMode::Background : MusicMode::Skip;
      // The worker logs nothing itself: bank() reports once it takes the bank over.
      loading_ = std::async(std::launch::async, [folder = BankFolder(), music] {
        int n = 0;
        return SharedBank(folder, music, &n);
      });
    } else if (loading_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      bank();
    }
  }
  if (bank_) bank_->Poll();
  mixer_->Advance(Time::unscaledDeltaTime());
}

}  // namespace engine
