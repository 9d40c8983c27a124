#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// One sound rendering: a piece of music on a thread of its own, or an effect on the effects worker
// (then `thread` is empty). The worker writes result and error, then done.
struct Job {
  std::thread thread;
  std::string text;  // effects: what the effects worker renders
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{false};
  std::shared_ptr<AudioClip> result;
  std::string error;
};
}  // namespace

struct SoundBank::Impl {
  struct Entry {
    std::shared_ptr<AudioClip> clip;  // music: silent until its job is installed
    std::shared_ptr<Job> job;
    std::string path;
  };
  mutable std::mutex mutex;
  mutable std::map<std::string, Entry> entries;
  // The effects worker and what it renders, in order; it takes no lock (each job is its own).
  mutable std::thread effectsWorker;
  mutable std::vector<std::shared_ptr<Job>> effectJobs;
  pid_t workerPid = 0;  // the process whose thread that is

  void JoinEffects() const {
    if (!effectsWorker.joinable()) return;
    if (getpid() == workerPid) {
      effectsWorker.join();
    } else {
      // A forked child: the worker stayed with the parent, so what it had not finished renders here.
      effectsWorker.detach();
      for (const std::shared_ptr<Job>& job : effectJobs)
        if (!job->done.load(std::memory_order_acquire)) RenderEffect(*job);
    }
    effectJobs.clear();
  }

  static void RenderEffect(Job& job) {
    if (!job.cancel.load()) job.result = Synth::Render(job.text, &job.error);
    if (!job.result && job.error.empty()) job.error = "replaced before it rendered";
    job.done.store(true, std::memory_order_release);
  }

  // Call with the mutex held. Answers false when the entry must go (its music failed, logged here on
  // the caller's thread: the worker logs nothing, log sinks are not thread-safe).
  bool Install(Entry& e, bool wait) const {
    if (!e.job) return true;
    if (!wait && !e.job->done.load(std::memory_order_acquire)) return true;
    if (e.job->thread.joinable()) e.job->thread.join();
    if (wait && !e.job->done.load(std::memory_order_acquire)) JoinEffects();
    std::shared_ptr<Job> job = std::move(e.job);
    if (!job->result) {
      Log::Warning("[Synth] " + e.path + ": " + job->error + " (sound skipped)");
      return false;
    }
    e.clip->samples = std::move(job->result->samples);
    e.clip->pendingFrames = 0;
    return true;
  }

  void InstallAll(bool wait) const {
    for (auto it = entries.begin(); it != entries.end();)
      it = Install(it->second, wait) ? std::next(it) : entries.erase(it);
  }

  std::shared_ptr<AudioClip> Find(const std::string& name) const {
    std::lock_guard lock(mutex);
    auto it = entries.find(name);
    if (it == entries.end()) return nullptr;
    if (!Install(it->second, false)) {
      entries.erase(it);
      return nullptr;
    }
    return it->second.clip;
  }

  static void Stop(Entry& e) {
    if (!e.job) return;
    e.job->cancel.store(true);  // an effect not started yet is skipped; one rendering ends unseen
    if (e.job->thread.joinable()) e.job->thread.join();
    e.job.reset();
  }
};

SoundBank::SoundBank() : impl_(std::make_unique<Impl>()) {}

SoundBank::~SoundBank() {
  std::lock_guard lock(impl_->mutex);
  for (auto& [name, e] : impl_->entries)
    if (e.job) e.job->cancel.store(true);  // all stop together, then each is joined
  for (auto& [name, e] : impl_->entries) Impl::Stop(e);
  impl_->JoinEffects();
}

int SoundBank::LoadFolder(const std::string& folder, MusicMode music, EffectMode effects) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
  }
  if (ec) {
    Log::Warning("[SoundBank] cannot read folder " + folder + ": " + ec.message() + " (no sounds loaded)");
    return 0;
  }
  std::sort(files.begin(), files.end());
  std::vector<std::shared_ptr<Job>> effectJobs;
  int taken = 0;
  // A sound of the same name loaded before is stopped and replaced.
  auto keep = [&](const std::string& name, Impl::Entry entry) {
    std::lock_guard lock(impl_->mutex);
    auto& slot = impl_->entries[name];
    Impl::Stop(slot);
    slot = std::move(entry);
    ++taken;
  };
  for (const fs::path& path : files) {
    const std::string name = path.stem().string();
    std::string text;
    {
      std::ifstream in(path, std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      text = s.str();
    }
    // Music whose length cannot be read renders at once, which reports its fault.
    bool isMusic = false;
    const size_t known = music == MusicMode::Foreground && effects == EffectMode::AtOnce
                             ? 0
                             : Synth::PendingFrames(text, &isMusic);
    const size_t frames = isMusic && music != MusicMode::Foreground ? known : 0;
    if (frames > 0) {
      auto clip = std::make_shared<AudioClip>();
      clip->name = name;
      clip->pendingFrames = frames;
      Impl::Entry entry{clip, nullptr, path.string()};
      if (music == MusicMode::Background) {
        entry.job = std::make_shared<Job>();
        Job* job = entry.job.get();
        job->thread = std::thread([job, text = std::move(text)] {
          job->result = Synth::Render(text, &job->error, &job->cancel);
          job->done.store(true, std::memory_order_release);
        });
      }
      keep(name, std::move(entry));
      continue;
    }
    // An effect whose length cannot be read renders at once too, which reports its fault.
    const size_t effectFrames = !isMusic && effects == EffectMode::Background ? known : 0;
    if (effectFrames > 0) {
      auto clip = std::make_shared<AudioClip>();
      clip->name = name;
      clip->pendingFrames = effectFrames;
      Impl::Entry entry{clip, std::make_shared<Job>(), path.string()};
      entry.job->text = std::move(text);
      effectJobs.push_back(entry.job);
      keep(name, std::move(entry));
      continue;
    }
    auto clip = Synth::LoadFile(path.string());  // logs its own faults
    if (!clip) continue;
    keep(name, Impl::Entry{std::move(clip), nullptr, path.string()});
  }
  if (!effectJobs.empty()) {
    std::lock_guard lock(impl_->mutex);
    impl_->JoinEffects();  // a folder loaded before: its effects are done first
    impl_->effectJobs = effectJobs;
    impl_->workerPid = getpid();
    impl_->effectsWorker = std::thread([jobs = std::move(effectJobs)] {
      for (const std::shared_ptr<Job>& job : jobs) Impl::RenderEffect(*job);
    });
  }
  return taken;
}

void SoundBank::Add(std::shared_ptr<AudioClip> clip) {
  if (!clip) return;
  std::lock_guard lock(impl_->mutex);
  auto& slot = impl_->entries[clip->name];
  Impl::Stop(slot);
  slot = Impl::Entry{std::move(clip), nullptr, {}};
}

std::shared_ptr<AudioClip> SoundBank::Get(const std::string& name) const {
  auto clip = impl_->Find(name);
  if (!clip) Log::Warning("[SoundBank] no sound '" + name + "' (nothing played)");
  return clip;
}

bool SoundBank::Has(const std::string& name) const { return impl_->Find(name) != nullptr; }

void SoundBank::Poll() const {
  std::lock_guard lock(impl_->mutex);
  impl_->InstallAll(false);
}

bool SoundBank::Rendering() const {
  std::lock_guard lock(impl_->mutex);
  return std::any_of(impl_->entries.begin(), impl_->entries.end(), [](auto& kv) { return bool(kv.second.job); });
}

void SoundBank::WaitEffects() const {
  std::lock_guard lock(impl_->mutex);
  impl_->JoinEffects();  // then every effect is done
  impl_->InstallAll(false);
}

void SoundBank::WaitAll() const {
  std::lock_guard lock(impl_->mutex);
  impl_->InstallAll(true);
}

std::vector<std::string> SoundBank::Names() const {
  WaitAll();
  std::lock_guard lock(impl_->mutex);
  std::vector<std::string> names;
  for (auto& [name, e] : impl_->entries) names.push_back(name);
  return names;
}

}  // namespace engine
