/*
 * Keeps clips by name in a mutex-guarded map whose entries hold either a finished clip or a future
 * for one still rendering. LoadFolder fills the map, running music through std::async and effects
 * in place. Readers go through Impl::Resolve, which turns a pending entry into a finished one on
 * first use. A piece that failed stays in the map with a null clip, which Get, Has and Names treat
 * as absent.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace engine {

struct SoundBank::Impl {
  struct Rendered {
    std::shared_ptr<AudioClip> clip;
    std::string error;
  };
  struct Entry {
    std::shared_ptr<AudioClip> clip;
    std::shared_future<Rendered> pending;
    std::string path;
  };
  mutable std::mutex mutex;
  mutable std::map<std::string, Entry> entries;

  // Call with the mutex held. A background render's fault is logged here, on the caller's thread.
  std::shared_ptr<AudioClip> Resolve(Entry& e) const {
    // get() blocks until the render is done, and the mutex is held meanwhile, so other calls on
    // this bank wait as well.
    if (e.pending.valid()) {
      Rendered r = e.pending.get();
      // Clearing the future marks the entry as settled, so its fault is logged once. The result
      // was copied out first because get() returns a reference into the future's shared state.
      e.pending = {};
      e.clip = r.clip;
      if (!e.clip) Log::Warning("[Synth] " + e.path + ": " + r.error + " (sound skipped)");
    }
    return e.clip;
  }

  std::shared_ptr<AudioClip> Find(const std::string& name) const {
    std::lock_guard lock(mutex);
    auto it = entries.find(name);
    return it == entries.end() ? nullptr : Resolve(it->second);
  }
};

SoundBank::SoundBank() : impl_(std::make_unique<Impl>()) {}

// Waiting through WaitAll also logs the faults of pieces that nobody asked for.
SoundBank::~SoundBank() { WaitAll(); }

int SoundBank::LoadFolder(const std::string& folder, bool musicInBackground) {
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
  // Directory order is unspecified; sorting makes the order of loading and of warnings repeatable.
  std::sort(files.begin(), files.end());
  int taken = 0;
  for (const fs::path& path : files) {
    const std::string name = path.stem().string();
    std::string text;
    {
      std::ifstream in(path, std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      text = s.str();
    }
    // Text that is not valid JSON is not music to IsMusic, so it goes on to LoadFile, which
    // reports it.
    if (musicInBackground && Synth::IsMusic(text)) {
      // The worker only renders; it logs nothing (log sinks are not thread-safe).
      auto job = std::async(std::launch::async, [text = std::move(text), name] {
                   Impl::Rendered r;
                   r.clip = Synth::Render(text, &r.error);
                   if (r.clip) r.clip->name = name;
                   return r;
                 }).share();
      std::lock_guard lock(impl_->mutex);
      impl_->entries[name] = Impl::Entry{nullptr, std::move(job), path.string()};
      ++taken;
      continue;
    }
    auto clip = Synth::LoadFile(path.string());  // logs its own faults
    if (!clip) continue;
    std::lock_guard lock(impl_->mutex);
    impl_->entries[name] = Impl::Entry{std::move(clip), {}, path.string()};
    ++taken;
  }
  return taken;
}

void SoundBank::Add(std::shared_ptr<AudioClip> clip) {
  if (!clip) return;
  std::lock_guard lock(impl_->mutex);
  // The name is copied because the clip is moved from before the map is indexed.
  std::string name = clip->name;
  impl_->entries[name] = Impl::Entry{std::move(clip), {}, {}};
}

std::shared_ptr<AudioClip> SoundBank::Get(const std::string& name) const {
  auto clip = impl_->Find(name);
  if (!clip) Log::Warning("[SoundBank] no sound '" + name + "' (nothing played)");
  return clip;
}

bool SoundBank::Has(const std::string& name) const { return impl_->Find(name) != nullptr; }

std::vector<std::string> SoundBank::Names() const {
  // WaitAll takes the same non-recursive mutex, so it has to finish before the lock below.
  WaitAll();
  std::lock_guard lock(impl_->mutex);
  std::vector<std::string> names;
  for (auto& [name, e] : impl_->entries)
    if (e.clip) names.push_back(name);
  return names;
}

void SoundBank::WaitAll() const {
  std::lock_guard lock(impl_->mutex);
  for (auto& [name, e] : impl_->entries) impl_->Resolve(e);
}

}  // namespace engine
