#pragma once
// One animation playing (or queued) on a track of an AnimationState. Handed out as a shared pointer:
// keep it as long as you like; once replaced it simply stops receiving callbacks.
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"

namespace engine {

class TrackEntry {
 public:
  using Callback = std::function<void(TrackEntry&)>;
  using EventCallback = std::function<void(TrackEntry&, const AnimEvent&)>;

  // Callbacks are delivered from AnimationState::Update, after the frame's time was advanced on every
  // track, so a handler may set or clear animations (even on its own track). Start: the entry became
  // current. Complete: the end of the clip was reached (each loop, or once). Event: a keyed event was
  // crossed (exactly once per crossing, also in big steps; none while mixing out). End: the entry will
  // never be applied again (cleared, or replaced and mixed out); its last callback. Clearing a track from
  // a callback drops the Complete and Event callbacks still pending for its entries.
  Callback Start;
  Callback Complete;
  Callback End;
  EventCallback Event;

  float timeScale = 1;    // >= 0; multiplies the state's time for this entry
  float mixDuration = 0;  // seconds to blend in from what the track played before
  float alpha = 1;        // weight over the tracks below (and the set-up pose)
  bool loop = false;

  const std::string& animationName() const { return name_; }
  const AnimationData* animation() const { return animation_; }
  int trackIndex() const { return track_; }
  float duration() const { return animation_ ? animation_->duration : 0; }
  // Seconds played since the entry started (grows past the duration).
  double trackTime() const { return trackTime_; }
  // Jumps to a play time without raising the events in between.
  void SetTrackTime(double t);
  // The place in the clip: wrapped when looping, held at the end otherwise.
  float AnimationTime() const;
  // Seconds still to wait before a queued entry starts playing (it is current but not applied yet).
  float delay() const { return delay_; }
  bool IsComplete() const { return animation_ && trackTime_ >= animation_->duration; }
  float mixTime() const { return mixTime_; }
  // 0 at the start of the blend, 1 once blended in (or with no blend).
  float MixAlpha() const;
  const std::shared_ptr<TrackEntry>& mixingFrom() const { return mixingFrom_; }
  // True for the stand-in answered for an unknown animation name: it plays nothing and never calls back.
  bool IsDetached() const { return animation_ == nullptr; }

 private:
  friend class AnimationState;
  std::string name_;
  const AnimationData* animation_ = nullptr;
  int track_ = -1;
  double trackTime_ = 0;
  double lastTime_ = -1;  // events are raised in (lastTime_, trackTime_]; -1 so that time 0 counts
  float delay_ = 0;
  double startAt_ = 0;    // queued: the previous entry's track time at which this one takes over
  float mixTime_ = 0;
  std::shared_ptr<TrackEntry> mixingFrom_;
  bool ended_ = false;         // End is queued
  bool endDelivered_ = false;  // End was delivered: nothing more reaches it
  bool cleared_ = false;       // its track was cleared: only End still reaches it
};

}  // namespace engine
