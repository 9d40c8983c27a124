/*
 * Mixes mono clips in software and passes the sum to an SDL device, an external reader or a
 * capture buffer. Advance drives it: elapsed seconds become whole frames, MixChunk sums voices and
 * fading tails into scratch, and the result is appended to captured, pushed into the ring, or
 * both. The device callback or PullOutput then drains the ring through Pull. ringMutex guards only
 * the ring, so voices, tails and gains must stay on the thread that calls Advance. With no output
 * at all, voices still move and end on time, without being mixed.
 */
#include "engine/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr size_t kChunk = 1024;          // frames mixed per pass
constexpr size_t kRingFrames = 16384;    // ~0.37 s
constexpr size_t kMaxLatency = AudioMixer::kMaxLatencyFrames;  // older samples are dropped beyond this
constexpr int kDeviceFrames = 512;
constexpr int kTailFrames = 128;         // ~3 ms fade when a voice is cut, so stops do not click
// Generations get 24 bits because an id keeps the slot index in its low 8.
constexpr uint32_t kGenerationMask = 0xFFFFFF;

float Clamp01(float v) {
  if (!(v > 0.0f)) return 0.0f;  // also NaN
  return v > 1.0f ? 1.0f : v;
}

// A weak pointer, so being current does not keep a mixer alive. The local static is built on first
// use, whatever the order of static initialisation.
std::weak_ptr<AudioMixer>& CurrentSlot() {
  static std::weak_ptr<AudioMixer> current;
  return current;
}

}  // namespace

struct AudioMixer::Impl {
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    uint32_t generation = 1;
    bool active = false, paused = false, loop = false;
    size_t frame = 0;
    float volume = 1, applied = 0;  // applied: the gain the last mix ended on (ramps to the new one)
    // Start order: the lowest value is the oldest voice, the one Play takes first when slots run
    // out.
    uint64_t serial = 0;
  };
  // The short fade-out of a voice that was stopped, paused or stolen.
  struct Tail {
    std::shared_ptr<const AudioClip> clip;
    size_t frame = 0;
    bool loop = false;
    float gain = 0;
    int remaining = 0;
  };

  AudioMixerOptions options;
  std::vector<Voice> voices;
  std::array<Tail, 16> tails;
  uint64_t serial = 0;
  float master = 1;
  // Fraction of a frame left over by Advance and carried into the next call.
  double pending = 0;
  int64_t clockFrames = 0;
  bool capture = false;
  std::vector<float> captured;
  std::vector<float> scratch = std::vector<float>(kChunk, 0.0f);

  SDL_AudioDeviceID device = 0;
  bool ownsSubsystem = false;
  std::mutex ringMutex;
  std::vector<float> ring;
  size_t ringRead = 0, ringCount = 0;
  bool primed = false;
  bool external = false;

  // Capture alone needs mixing but no ring, hence the two separate tests.
  bool Output() const { return device != 0 || external || capture; }
  bool Ring() const { return device != 0 || external; }

  // Slot 3 in generation 2 gives 2 * 256 + 3 = 515. Generations start at 1 and skip 0.
  static VoiceId MakeId(size_t slot, uint32_t generation) { return (generation << 8) | uint32_t(slot); }

  Voice* Find(VoiceId id) {
    if (id == kNoVoice) return nullptr;
    size_t slot = id & 0xFF;
    if (slot >= voices.size()) return nullptr;
    Voice& v = voices[slot];
    // A reused slot has a newer generation, so an id from its earlier voice finds nothing instead
    // of controlling the new sound.
    return v.active && v.generation == (id >> 8) ? &v : nullptr;
  }
  const Voice* Find(VoiceId id) const { return const_cast<Impl*>(this)->Find(id); }

  // Moving the generation on is what invalidates the ids already given out. Anything needed from
  // the voice, such as its tail, must be taken before this call, as the clip is released here.
  void Free(Voice& v) {
    v.active = false;
    v.paused = false;
    v.clip.reset();
    v.generation = (v.generation + 1) & kGenerationMask;
    if (v.generation == 0) v.generation = 1;
  }

  void AddTail(const Voice& v) {
    if (!Output() || v.applied <= 0 || !v.clip) return;
    // With all 16 tails busy no fade is added and the voice is cut at once.
    for (Tail& t : tails) {
      if (t.remaining > 0) continue;
      t.clip = v.clip;
      t.frame = v.frame;
      t.loop = v.loop;
      t.gain = v.applied;
      t.remaining = kTailFrames;
      return;
    }
  }

  void AdvanceSilently(size_t n) {
    for (Voice& v : voices) {
      if (!v.active || v.paused) continue;
      size_t len = v.clip->Frames();
      if (v.loop) {
        // Reducing n first keeps the sum small: with len 100, frame 90 and n 250 this is (90 + 50)
        // % 100 = 40. Play refuses clips of no frames, so len starts out above zero.
        v.frame = (v.frame + n % len) % len;
      } else {
        v.frame += n;
        if (v.frame >= len) Free(v);
      }
      v.applied = v.volume * master;
    }
    // Skipped time covers whatever fade was left, so tails are dropped rather than advanced.
    for (Tail& t : tails) {
      t.remaining = 0;
      t.clip.reset();
    }
  }

  void MixChunk(size_t n) {
    float* out = scratch.data();
    std::fill(out, out + n, 0.0f);
    for (Voice& v : voices) {
      if (!v.active || v.paused) continue;
      if (v.clip->Pending()) {  // silent for now, yet it moves on
        const size_t len = v.clip->Frames();
        v.frame = v.loop ? (v.frame + n % len) % len : v.frame + n;
        v.applied = v.volume * master;
        if (!v.loop && v.frame >= len) Free(v);
        continue;
      }
      const float* s = v.clip->samples.data();
      const size_t len = v.clip->Frames();
      if (v.frame >= len) v.frame = v.loop ? v.frame % len : len;  // samples came shorter than announced
      const float target = v.volume * master;
      float g = v.applied;
      // The gain moves in a straight line across the chunk, so a volume change does not click.
      // From 0 to 0.5 over 1024 frames is about 0.0005 a frame.
      const float step = (target - g) / float(n);
      for (size_t i = 0; i < n; ++i) {
        if (v.frame >= len) {
          if (!v.loop) break;
          v.frame = 0;
        }
        out[i] += s[v.frame++] * g;
        g += step;
      }
      // Set exactly, so rounding in the repeated additions does not build up from chunk to chunk.
      v.applied = target;
      if (!v.loop && v.frame >= len) Free(v);
    }
    for (Tail& t : tails) {
      if (t.remaining <= 0) continue;
      if (t.clip->Pending()) {
        t.remaining = 0;
        t.clip.reset();
        continue;
      }
      const float* s = t.clip->samples.data();
      const size_t len = t.clip->Frames();
      // Recomputing this each pass keeps the slope the same when a fade spans chunks: 0.64 over
      // 128 frames is 0.005, and after 64 frames 0.32 over 64 is 0.005 again.
      const float step = t.gain / float(t.remaining);
      size_t count = std::min(n, size_t(t.remaining));
      for (size_t i = 0; i < count; ++i) {
        if (t.frame >= len) {
          if (!t.loop) break;
          t.frame = 0;
        }
        t.gain = std::max(0.0f, t.gain - step);
        out[i] += s[t.frame++] * t.gain;
      }
      t.remaining -= int(count);
      if (t.remaining <= 0 || (!t.loop && t.frame >= len)) {
        t.remaining = 0;
        t.clip.reset();
      }
    }
    // Voices are summed without scaling, so several loud ones can exceed full range and are
    // clipped here.
    for (size_t i = 0; i < n; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  }

  void PushToRing(const float* data, size_t n) {
    std::lock_guard lock(ringMutex);
    const size_t cap = ring.size();
    for (size_t i = 0; i < n; ++i) {
      // A full ring gives up its oldest sample for each new one, so the writer never waits for the
      // reader.
      if (ringCount == cap) {
        ringRead = (ringRead + 1) % cap;
        --ringCount;
      }
      ring[(ringRead + ringCount) % cap] = data[i];
      ++ringCount;
    }
    // Trimming from the read end keeps the newest audio, which bounds how far sound can lag behind
    // the game.
    if (ringCount > kMaxLatency) {
      size_t drop = ringCount - kMaxLatency;
      ringRead = (ringRead + drop) % cap;
      ringCount -= drop;
    }
  }

  // Waits for a little audio to gather before it starts (and after every underrun), so frame-time
  // jitter does not turn into crackle. No allocation: this runs on the device thread.
  void Pull(float* out, size_t frames) {
    std::lock_guard lock(ringMutex);
    size_t take = 0;
    // The empty test also protects the modulo below when no ring was ever allocated; the output is
    // then all silence.
    if (!ring.empty() && (primed || ringCount >= AudioMixer::kPrimeFrames)) {
      primed = true;
      take = std::min(frames, ringCount);
      const size_t cap = ring.size();
      for (size_t i = 0; i < take; ++i) out[i] = ring[(ringRead + i) % cap];
      ringRead = (ringRead + take) % cap;
      ringCount -= take;
      if (take < frames) primed = false;
    }
    std::memset(out + take, 0, (frames - take) * sizeof(float));
  }

  static void Callback(void* user, Uint8* stream, int bytes) {
    static_cast<Impl*>(user)->Pull(reinterpret_cast<float*>(stream), size_t(bytes) / sizeof(float));
  }

  // Each early return leaves device at 0, and the mixer carries on as a silent one.
  void OpenDevice() {
    const char* forced = SDL_getenv("SDL_AUDIODRIVER");
    if (forced && std::string(forced) == "dummy") {
      Log::Info("[AudioMixer] dummy audio driver: running silent");
      return;
    }
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("[AudioMixer] no audio (") + SDL_GetError() + "): running silent");
        return;
      }
      // Remembered so that CloseSubsystem quits audio only if it was started here, not by other
      // code.
      ownsSubsystem = true;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    std::string name = driver ? driver : "";
    if (name.empty() || name == "dummy" || name == "disk") {
      Log::Info("[AudioMixer] no real audio driver: running silent");
      CloseSubsystem();
      return;
    }
    // Must be sized before the device starts, since the callback reads it from another thread.
    ring.assign(kRingFrames, 0.0f);
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kDeviceFrames;
    want.callback = &Impl::Callback;
    want.userdata = this;
    // The final 0 allows no format changes, so SDL converts for the hardware and the callback
    // still deals in mono floats at the clip rate.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
      Log::Info(std::string("[AudioMixer] no audio device (") + SDL_GetError() + "): running silent");
      CloseSubsystem();
      return;
    }
    // SDL opens devices paused; this starts the callbacks.
    SDL_PauseAudioDevice(device, 0);
    Log::Info("[AudioMixer] audio on " + name);
  }

  void CloseSubsystem() {
    if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem = false;
  }
};

AudioMixer::AudioMixer(AudioMixerOptions options) : impl_(std::make_unique<Impl>()) {
  // At most 255 voices, so a slot index fits the 8 bits it has in an id.
  options.maxVoices = std::clamp(options.maxVoices, 1, 255);
  impl_->options = options;
  impl_->voices.resize(size_t(options.maxVoices));
  if (options.externalOutput) {
    impl_->external = true;
    impl_->ring.assign(kRingFrames, 0.0f);
  } else if (options.openDevice) {
    impl_->OpenDevice();
  }
}

AudioMixer::~AudioMixer() {
  if (impl_->device) SDL_CloseAudioDevice(impl_->device);  // waits for a running callback
  impl_->device = 0;
  impl_->CloseSubsystem();
}

std::shared_ptr<AudioMixer> AudioMixer::Current() { return CurrentSlot().lock(); }
void AudioMixer::SetCurrent(const std::shared_ptr<AudioMixer>& mixer) { CurrentSlot() = mixer; }

VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  if (!clip || clip->Frames() == 0) {
    Log::Warning("[AudioMixer] Play: " + std::string(clip ? "empty clip '" + clip->name + "'" : "no clip") +
                 " (nothing played)");
    return kNoVoice;
  }
  Impl& m = *impl_;
  Impl::Voice* slot = nullptr;
  for (auto& v : m.voices) {
    if (!v.active) {
      slot = &v;
      break;
    }
  }
  if (!slot) {
    // No free slot: take over the oldest voice that does not loop, paused ones included. Loops are
    // never taken, so music is not lost to a burst of effects.
    for (auto& v : m.voices) {
      if (!v.loop && (!slot || v.serial < slot->serial)) slot = &v;
    }
    if (!slot) {
      Log::Warning("[AudioMixer] every voice holds a loop; '" + clip->name + "' not played");
      return kNoVoice;
    }
    // A paused voice is already silent and had its fade when Pause was called.
    if (!slot->paused) m.AddTail(*slot);
    m.Free(*slot);
  }
  slot->clip = std::move(clip);
  slot->active = true;
  slot->paused = false;
  slot->loop = loop;
  slot->frame = 0;
  slot->volume = Clamp01(volume);
  // Starts at full gain rather than ramping from 0, which would soften the attack of short sounds.
  slot->applied = slot->volume * m.master;
  slot->serial = ++m.serial;
  return Impl::MakeId(size_t(slot - m.voices.data()), slot->generation);
}

void AudioMixer::Stop(VoiceId id) {
  if (auto* v = impl_->Find(id)) {
    if (!v->paused) impl_->AddTail(*v);
    impl_->Free(*v);
  }
}

void AudioMixer::Pause(VoiceId id) {
  auto* v = impl_->Find(id);
  if (!v || v->paused) return;
  impl_->AddTail(*v);
  v->paused = true;
}

void AudioMixer::UnPause(VoiceId id) {
  auto* v = impl_->Find(id);
  if (!v || !v->paused) return;
  v->paused = false;
  v->applied = 0;  // fade back in over the next mix
}

void AudioMixer::StopAll() {
  for (auto& v : impl_->voices) {
    if (!v.active) continue;
    if (!v.paused) impl_->AddTail(v);
    impl_->Free(v);
  }
}

bool AudioMixer::IsPlaying(VoiceId id) const {
  const auto* v = impl_->Find(id);
  return v && !v->paused;
}

bool AudioMixer::IsPaused(VoiceId id) const {
  const auto* v = impl_->Find(id);
  return v && v->paused;
}

bool AudioMixer::IsAlive(VoiceId id) const { return impl_->Find(id) != nullptr; }

double AudioMixer::Position(VoiceId id) const {
  const auto* v = impl_->Find(id);
  return v ? double(v->frame) / AudioClip::kSampleRate : 0.0;
}

void AudioMixer::SetPosition(VoiceId id, double seconds) {
  auto* v = impl_->Find(id);
  if (!v || !std::isfinite(seconds)) return;
  const size_t len = v->clip->Frames();
  double f = std::max(0.0, seconds) * AudioClip::kSampleRate;
  // Looping positions wrap: 2.5 s in a 1 s clip is frame 110250, which becomes 22050. Otherwise
  // the length is compared before the cast, so a huge time never reaches the integer conversion.
  size_t frame = v->loop ? size_t(std::fmod(f, double(len))) % len : (f >= double(len) ? len : size_t(f));
  if (!v->paused) impl_->AddTail(*v);
  v->frame = frame;  // a one-shot set past its end finishes at the next Advance
  // The new place fades in from silence while the tail fades out the old one.
  v->applied = 0;
}

float AudioMixer::Volume(VoiceId id) const {
  const auto* v = impl_->Find(id);
  return v ? v->volume : 0.0f;
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
  if (auto* v = impl_->Find(id)) v->volume = Clamp01(volume);
}

bool AudioMixer::Loop(VoiceId id) const {
  const auto* v = impl_->Find(id);
  return v && v->loop;
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
  if (auto* v = impl_->Find(id)) v->loop = loop;
}

const AudioClip* AudioMixer::Clip(VoiceId id) const {
  const auto* v = impl_->Find(id);
  return v ? v->clip.get() : nullptr;
}

float AudioMixer::MasterVolume() const { return impl_->master; }
// Running voices pick this up as their target gain in the next mix and ramp to it.
void AudioMixer::SetMasterVolume(float volume) { impl_->master = Clamp01(volume); }

void AudioMixer::Advance(double seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  Impl& m = *impl_;
  m.pending += seconds * AudioClip::kSampleRate;
  // The small nudge keeps a product such as 440.9999999 from losing a frame to rounding; the max
  // below absorbs the slightly negative remainder. For 0.0001 s, 4.41 frames give 4 now and 0.41
  // later.
  const double whole = std::floor(m.pending + 1e-6);
  m.pending = std::max(0.0, m.pending - whole);
  size_t n = size_t(whole);
  if (n == 0) return;
  m.clockFrames += int64_t(n);
  if (!m.Output()) {
    m.AdvanceSilently(n);
    return;
  }
  // A long jump with only the ring listening: the part it would drop anyway is skipped unmixed.
  if (!m.capture && n > kMaxLatency) {
    // Skipped first, so that the frames which do get mixed are the latest ones. Capture rules this
    // out because it must receive every frame.
    m.AdvanceSilently(n - kMaxLatency);
    n = kMaxLatency;
  }
  while (n > 0) {
    size_t c = std::min(n, kChunk);
    m.MixChunk(c);
    // Only c frames of scratch are fresh: 2500 frames run as 1024, 1024 and 452.
    if (m.capture) m.captured.insert(m.captured.end(), m.scratch.begin(), m.scratch.begin() + long(c));
    if (m.Ring()) m.PushToRing(m.scratch.data(), c);
    n -= c;
  }
}

double AudioMixer::Clock() const { return double(impl_->clockFrames) / AudioClip::kSampleRate; }

int AudioMixer::ActiveVoiceCount() const {
  int n = 0;
  for (const auto& v : impl_->voices) n += v.active ? 1 : 0;
  return n;
}

void AudioMixer::PullOutput(float* out, size_t frames) {
  if (out) impl_->Pull(out, frames);
}

int AudioMixer::MaxVoices() const { return int(impl_->voices.size()); }
bool AudioMixer::HasDevice() const { return impl_->device != 0; }

void AudioMixer::SetCapture(bool on) {
  impl_->capture = on;
  // Switching capture off discards what was not yet taken, so call TakeCaptured first.
  if (!on) impl_->captured.clear();
}

std::vector<float> AudioMixer::TakeCaptured() {
  std::vector<float> out;
  // The swap leaves the buffer empty, so each call returns only what was mixed since the last.
  out.swap(impl_->captured);
  return out;
}

}  // namespace engine
