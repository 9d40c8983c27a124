/*
 * Plays one named or directly given clip for a scene object, handing all voice work to channel_.
 * SetClipName merely stores a name and clears the channel; the next Play or clip() call runs
 * Resolve, which asks AudioSystem for the clip and passes it on. unresolved_ and missing_ record
 * where that lookup stands, so a method that changes the name or clip must set both flags along
 * with it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace engine {

PT_REGISTER_COMPONENT(AudioSource, [](auto& f) {
  f.Field("clip", &AudioSource::SetClipName);
  f.Field("volume", &AudioSource::SetVolume);
  f.Field("loop", &AudioSource::SetLoop);
  f.Field("playOnAwake", &AudioSource::playOnAwake);
});

bool AudioSource::Resolve() {
  if (missing_) return false;
  if (!unresolved_) return true;
  // unresolved_ stays true here, so a source used before the audio system exists is not marked
  // missing.
  if (!AudioSystem::Get()) return false;  // no sounds yet; looked up again next time
  unresolved_ = false;
  auto found = AudioSystem::FindClip(clipName_);
  if (!found) {
    missing_ = true;
    Log::Warning("[AudioSource] '" + (gameObject() ? gameObject()->name() : std::string("?")) + "': no sound '" +
                 clipName_ + "' (the source stays silent)");
    return false;
  }
  channel_.SetClip(std::move(found));
  return true;
}

void AudioSource::Play() {
  if (!Resolve()) return;
  channel_.Play();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  channel_.PlayOneShot(std::move(clip), volumeScale);
}

void AudioSource::Stop() { channel_.Stop(); }
void AudioSource::Pause() { channel_.Pause(); }
void AudioSource::UnPause() { channel_.UnPause(); }

std::shared_ptr<const AudioClip> AudioSource::clip() {
  Resolve();
  return channel_.Clip();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  clipName_ = clip ? clip->name : std::string();
  unresolved_ = missing_ = false;
  channel_.SetClip(std::move(clip));
}

void AudioSource::SetClipName(const std::string& name) {
  // Giving the same name again must not reach SetClip(nullptr) below: that would drop the current
  // clip, and a name known to be missing would be looked up and logged again.
  if (name == clipName_ && (unresolved_ || missing_ || channel_.Clip())) return;
  clipName_ = name;
  missing_ = false;
  unresolved_ = !name.empty();
  channel_.SetClip(nullptr);
}

void AudioSource::CopySettingsFrom(AudioSource& other) {
  if (&other == this) return;
  Stop();
  playOnAwake = other.playOnAwake;
  clipName_ = other.clipName_;
  unresolved_ = other.unresolved_;
  missing_ = other.missing_;
  channel_ = other.channel_;  // settings only: a channel copy takes no voices
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
