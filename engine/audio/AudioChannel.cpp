/*
 * Drives voices in a mixer on behalf of one sound source, holding them only as ids and the mixer
 * only through a weak pointer. Play and PlayOneShot bind a mixer and store the ids it hands back,
 * the looped or main voice in main_ and the overlapping ones in shots_; later calls lock the mixer
 * and pass those ids on. Nothing reports that a voice has ended: its id simply stops matching in
 * the mixer, and dead one-shot ids stay in shots_ until another PlayOneShot or a Stop.
 */
#include "engine/audio/AudioChannel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
float Clamp01(float v) {
  // Written as a negated test so that NaN also gives 0.
  if (!(v > 0.0f)) return 0.0f;
  return v > 1.0f ? 1.0f : v;
}
}  // namespace

AudioChannel::~AudioChannel() { Stop(); }

AudioChannel::AudioChannel(const AudioChannel& other)
    : mixer_(other.mixer_), clip_(other.clip_), volume_(other.volume_), loop_(other.loop_) {}

AudioChannel& AudioChannel::operator=(const AudioChannel& other) {
  if (this == &other) return *this;
  // Has to come before mixer_ changes, because the ids held here belong to the old mixer.
  Stop();
  mixer_ = other.mixer_;
  clip_ = other.clip_;
  volume_ = other.volume_;
  loop_ = other.loop_;
  return *this;
}

AudioChannel::AudioChannel(AudioChannel&& other) noexcept
    : mixer_(std::move(other.mixer_)),
      clip_(std::move(other.clip_)),
      volume_(other.volume_),
      loop_(other.loop_),
      main_(other.main_),
      shots_(std::move(other.shots_)) {
  // The voices now belong to this channel; if the source kept their ids, its destructor would stop
  // them.
  other.main_ = kNoVoice;
  other.shots_.clear();
}

AudioChannel& AudioChannel::operator=(AudioChannel&& other) noexcept {
  if (this == &other) return *this;
  Stop();
  mixer_ = std::move(other.mixer_);
  clip_ = std::move(other.clip_);
  volume_ = other.volume_;
  loop_ = other.loop_;
  main_ = other.main_;
  shots_ = std::move(other.shots_);
  other.main_ = kNoVoice;
  other.shots_.clear();
  return *this;
}

std::shared_ptr<AudioMixer> AudioChannel::BindMixer() {
  auto m = mixer_.lock();
  if (!m) {
    // Never given one, or it is gone: follow the engine's current mixer.
    m = AudioMixer::Current();
    mixer_ = m;
  }
  return m;
}

void AudioChannel::SetMixer(const std::shared_ptr<AudioMixer>& mixer) {
  if (mixer == mixer_.lock()) return;
  Stop();
  mixer_ = mixer;
}

void AudioChannel::Prune() {
  auto m = Mixer();
  if (!m) {
    shots_.clear();
    return;
  }
  // Paused one-shots count as alive, so they are kept and UnPause can still reach them.
  std::erase_if(shots_, [&m](const Shot& s) { return !m->IsAlive(s.id); });
}

void AudioChannel::Play() {
  auto m = BindMixer();
  if (!m) return;
  if (!clip_) {
    Log::Warning("[AudioChannel] Play with no clip (nothing played)");
    return;
  }
  m->Stop(main_);
  main_ = m->Play(clip_, volume_, loop_);
}

void AudioChannel::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  auto m = BindMixer();
  if (!m) return;
  if (!clip) {
    Log::Warning("[AudioChannel] PlayOneShot with no clip (nothing played)");
    return;
  }
  Prune();
  float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
  // The product is capped but the stored scale is not: at volume 0.5 a scale of 3 plays at 1, and
  // a later SetVolume(0.2) brings it to 0.6.
  VoiceId id = m->Play(std::move(clip), Clamp01(volume_ * scale), false);
  if (id == kNoVoice) return;
  if (shots_.capacity() == 0) shots_.reserve(kShotsAhead);  // a pooled channel's first shot makes room once
  shots_.push_back({id, scale});
}

void AudioChannel::Stop() {
  if (auto m = Mixer()) {
    m->Stop(main_);
    for (const Shot& s : shots_) m->Stop(s.id);
  }
  main_ = kNoVoice;
  shots_.clear();
}

void AudioChannel::Pause() {
  auto m = Mixer();
  if (!m) return;
  m->Pause(main_);
  for (const Shot& s : shots_) m->Pause(s.id);
}

void AudioChannel::UnPause() {
  auto m = Mixer();
  if (!m) return;
  m->UnPause(main_);
  for (const Shot& s : shots_) m->UnPause(s.id);
}

bool AudioChannel::IsPlaying() const {
  auto m = Mixer();
  if (!m) return false;
  if (m->IsPlaying(main_)) return true;
  return std::any_of(shots_.begin(), shots_.end(), [&m](const Shot& s) { return m->IsPlaying(s.id); });
}

bool AudioChannel::IsPaused() const {
  auto m = Mixer();
  if (!m) return false;
  if (m->IsPaused(main_)) return true;
  return std::any_of(shots_.begin(), shots_.end(), [&m](const Shot& s) { return m->IsPaused(s.id); });
}

void AudioChannel::SetVolume(float volume) {
  volume_ = Clamp01(volume);
  auto m = Mixer();
  if (!m) return;
  m->SetVolume(main_, volume_);
  for (const Shot& s : shots_) m->SetVolume(s.id, Clamp01(volume_ * s.scale));
}

void AudioChannel::SetClip(std::shared_ptr<const AudioClip> clip) {
  // Setting the same clip again leaves the main voice running.
  if (clip == clip_) return;
  clip_ = std::move(clip);
  // The voice keeps its own reference to the old clip, so changing clip_ alone would not silence
  // it.
  if (auto m = Mixer()) m->Stop(main_);
  main_ = kNoVoice;
}

void AudioChannel::SetLoop(bool loop) {
  loop_ = loop;
  if (auto m = Mixer()) m->SetLoop(main_, loop);
}

double AudioChannel::Time() const {
  auto m = Mixer();
  return m ? m->Position(main_) : 0.0;
}

void AudioChannel::SetTime(double seconds) {
  if (auto m = Mixer()) m->SetPosition(main_, seconds);
}

}  // namespace engine
