/*
 * Plays animations on numbered tracks, fades each new entry in over the one it replaces, and
 * writes the combined pose into a Skeleton. SetAnimation and AddAnimation start or queue entries,
 * Update moves their clocks, fades and hand-overs, and Apply reads the result without changing it.
 * Callbacks are not made on the spot: state changes append to pending_, and Drain delivers them at
 * the end of Update. A replaced entry lives on as mixingFrom_ of its successor until the fade
 * ends, so the entries of a track form a chain from newest to oldest.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"

namespace engine {

namespace {
// A clip shorter than a frame in a long step would otherwise loop thousands of times in one update.
constexpr long kMaxLoopsPerUpdate = 1000;
// Replacing an animation while the previous blend still runs chains blends; deeper ones are dropped.
constexpr int kMaxMixChain = 4;
// Queued entries that are all due in one step are taken in one update, up to this many.
constexpr int kMaxSwitchesPerUpdate = 64;

// The names must stay in the order of Kind, whose value is the index.
const char* KindName(int k) {
  static const char* names[] = {"Start", "Complete", "End", "Event"};
  return names[k];
}
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), alive_(std::make_shared<bool>(true)) {}

// Drain and Deliver hold their own reference to this flag, so they can still read it after a
// callback has destroyed the object.
AnimationState::~AnimationState() { *alive_ = false; }

// Entries and pending events point into the old rig's animations, so both are dropped with it. No
// End callbacks are queued for them.
void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
  data_ = std::move(data);
  tracks_.clear();
  pending_.clear();
}

// ---- public calls ----

AnimationState::Track* AnimationState::TrackAt(int track, const std::string& forName) {
  if (track < 0 || track >= kMaxTracks) {
    Log::Warning("[Anim] track " + std::to_string(track) + " is out of range 0-" + std::to_string(kMaxTracks - 1) +
                 "; '" + forName + "' not played");
    return nullptr;
  }
  // Asking for track 2 on an empty list creates tracks 0 to 2; those without a current entry are
  // skipped by Update and Apply.
  if (size_t(track) >= tracks_.size()) tracks_.resize(size_t(track) + 1);
  return &tracks_[size_t(track)];
}

// Gives callers a real entry even when nothing can play, so they can set handlers on it without a
// null test. It is on no track and already marked as ended, so none of those handlers run.
AnimationState::EntryPtr AnimationState::Detached(int track, const std::string& name, bool loop) const {
  auto e = std::make_shared<TrackEntry>();
  e->name_ = name;
  e->track_ = track;
  e->loop = loop;
  e->ended_ = true;
  return e;
}

AnimationState::EntryPtr AnimationState::NewEntry(int track, const AnimationData* anim, bool loop) const {
  auto e = std::make_shared<TrackEntry>();
  e->name_ = anim->name;
  e->animation_ = anim;
  e->track_ = track;
  e->loop = loop;
  return e;
}

AnimationState::EntryPtr AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  const AnimationData* anim = data_ ? data_->FindAnimation(name) : nullptr;
  if (!anim) {
    EntryPtr cur = GetCurrent(track);
    Log::Warning("[Anim] " + (data_ ? data_->name : std::string("(no rig)")) + ": no animation '" + name +
                 "'; track " + std::to_string(track) + " keeps " +
                 (cur ? "'" + cur->animationName() + "'" : std::string("nothing")));
    return Detached(track, name, loop);
  }
  Track* t = TrackAt(track, name);
  if (!t) return Detached(track, name, loop);
  t->queue.clear();  // never started: no callbacks
  EntryPtr e = NewEntry(track, anim, loop);
  // The fade length depends on the pair of old and new names. On an empty track there is nothing
  // to fade from.
  e->mixDuration = t->current ? GetMix(t->current->animationName(), name) : 0;
  MakeCurrent(*t, e);
  return e;
}

AnimationState::EntryPtr AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  const AnimationData* anim = data_ ? data_->FindAnimation(name) : nullptr;
  if (!anim) {
    Log::Warning("[Anim] " + (data_ ? data_->name : std::string("(no rig)")) + ": no animation '" + name +
                 "' to queue on track " + std::to_string(track));
    return Detached(track, name, loop);
  }
  Track* t = TrackAt(track, name);
  if (!t) return Detached(track, name, loop);
  if (!std::isfinite(delay)) delay = 0;
  EntryPtr e = NewEntry(track, anim, loop);
  // With no entry to follow, the new one becomes current at once and counts down its own delay.
  if (!t->current) {
    e->delay_ = std::max(0.0f, delay);
    MakeCurrent(*t, e);
    return e;
  }
  const TrackEntry& last = t->queue.empty() ? *t->current : *t->queue.back();
  e->mixDuration = GetMix(last.animationName(), name);
  // A positive delay is a time on the previous entry's clock. Zero or less counts from that
  // entry's end, or from the end of its running loop: a looping 2 s clip at 4.5 s ends its loop at
  // 2 * (1 + 2) = 6, so a delay of -0.5 gives startAt_ = 5.5.
  if (delay > 0) {
    e->startAt_ = delay;
  } else {
    double d = last.duration();
    double end;
    if (d <= 0)
      end = last.trackTime();
    else if (last.loop)
      end = d * (1 + std::floor(last.trackTime() / d));
    else
      end = std::max(d, last.trackTime());
    e->startAt_ = std::max(0.0, end + delay);
  }
  t->queue.push_back(e);
  return e;
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || size_t(track) >= tracks_.size()) return;
  Track& t = tracks_[size_t(track)];
  t.queue.clear();
  // Marks the whole chain so that Deliver drops Complete and Event callbacks still pending for it;
  // the End callbacks queued next still get through.
  for (TrackEntry* e = t.current.get(); e; e = e->mixingFrom_.get()) e->cleared_ = true;
  if (t.current) EndChain(std::move(t.current));
  t.current = nullptr;
}

void AnimationState::ClearTracks() {
  for (int i = 0; i < int(tracks_.size()); ++i) ClearTrack(i);
}

AnimationState::EntryPtr AnimationState::GetCurrent(int track) const {
  if (track < 0 || size_t(track) >= tracks_.size()) return nullptr;
  return tracks_[size_t(track)].current;
}

// The pair has a direction: a mix set from A to B does not apply from B to A. Pairs without one
// use defaultMix.
void AnimationState::SetMix(const std::string& from, const std::string& to, float seconds) {
  mixes_[{from, to}] = std::max(0.0f, seconds);
}

float AnimationState::GetMix(const std::string& from, const std::string& to) const {
  auto it = mixes_.find({from, to});
  return it != mixes_.end() ? it->second : defaultMix;
}

int AnimationState::AddListener(Listener l) {
  int id = nextListener_++;
  listeners_.emplace_back(id, std::move(l));
  return id;
}

void AnimationState::RemoveListener(int id) {
  std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
}

// ---- track bookkeeping ----

void AnimationState::MakeCurrent(Track& t, const EntryPtr& e) {
  EntryPtr old = std::move(t.current);
  t.current = e;
  if (old) {
    if (old->delay_ > 0) {
      // Never shown: the new entry takes over its blend source instead.
      e->mixingFrom_ = std::move(old->mixingFrom_);
      Queue(Kind::End, old);
      old->ended_ = true;
    } else {
      e->mixingFrom_ = std::move(old);
    }
    e->mixTime_ = 0;
    // Cap the chain of blends.
    TrackEntry* node = e.get();
    // With a limit of 4, e keeps at most three sources behind it: at depth 4 the node is the third
    // source, and everything behind that one is ended.
    for (int depth = 1; node && node->mixingFrom_; ++depth, node = node->mixingFrom_.get())
      if (depth >= kMaxMixChain) {
        EndChain(std::move(node->mixingFrom_));
        node->mixingFrom_ = nullptr;
        break;
      }
  }
  Queue(Kind::Start, e);
}

// Unlinks the chain from newest to oldest. The ended_ flag keeps an entry from queuing a second
// End.
void AnimationState::EndChain(EntryPtr e) {
  while (e) {
    if (!e->ended_) {
      e->ended_ = true;
      Queue(Kind::End, e);
    }
    EntryPtr next = std::move(e->mixingFrom_);
    e->mixingFrom_ = nullptr;
    e = std::move(next);
  }
}

// Moves the clock and queues what lies in the window after prev up to and including cur, so a
// moment on the border of two updates fires once. A negative prev lets events at time 0 into the
// window.
void AnimationState::Advance(const EntryPtr& e, double delta) {
  if (delta < 0 || !std::isfinite(delta)) delta = 0;
  double prev = e->lastTime_;
  e->trackTime_ += delta;
  double cur = e->trackTime_;
  e->lastTime_ = cur;
  if (cur <= prev) return;
  const AnimationData& a = *e->animation_;
  const double d = a.duration;
  if (d <= 0) {
    // A clip with no length: its events and its completion happen once, at the start.
    if (prev < 0) {
      for (auto& ev : a.events) Queue(Kind::Event, e, &ev);
      Queue(Kind::Complete, e);
    }
    return;
  }
  if (!e->loop) {
    for (auto& ev : a.events)
      if (prev < ev.time && ev.time <= cur) Queue(Kind::Event, e, &ev);
    if (prev < d && d <= cur) Queue(Kind::Complete, e);
    return;
  }
  // k0 and k1 are the loops holding prev and cur. With d = 2, prev = 1.5 and cur = 4.5 they are 0
  // and 2: Complete fires for 2 and 4, and an event at 1 fires once, for 3. After a huge step just
  // the latest loops are walked, and older events are dropped.
  long k0 = prev < 0 ? 0 : long(std::floor(prev / d));
  long k1 = long(std::floor(cur / d));
  if (k1 - k0 > kMaxLoopsPerUpdate) k0 = k1 - kMaxLoopsPerUpdate;
  for (long k = k0; k <= k1; ++k) {
    double base = double(k) * d;
    for (auto& ev : a.events) {
      double at = base + ev.time;
      if (prev < at && at <= cur) Queue(Kind::Event, e, &ev);
    }
    double end = base + d;
    if (prev < end && end <= cur) Queue(Kind::Complete, e);
  }
}

void AnimationState::UpdateMixing(TrackEntry& e, float dt) {
  TrackEntry* from = e.mixingFrom_.get();
  if (!from) return;
  // What mixes out keeps moving (without events), so a walk does not freeze while it fades.
  from->trackTime_ += double(dt) * std::max(0.0f, from->timeScale);
  from->lastTime_ = from->trackTime_;
  // Older sources get the same unscaled dt, since each entry applies its own timeScale.
  UpdateMixing(*from, dt);
  e.mixTime_ += dt * std::max(0.0f, e.timeScale);
  // A mixDuration of 0 ends here on the first call. Everything behind the entry ends with it, even
  // if an older fade was still running.
  if (e.mixTime_ >= e.mixDuration) {
    EndChain(std::move(e.mixingFrom_));
    e.mixingFrom_ = nullptr;
  }
}

void AnimationState::UpdateTrack(Track& t, float dt) {
  EntryPtr e = t.current;
  if (!e) return;
  float scale = std::max(0.0f, e->timeScale);
  double step = double(dt) * scale;
  // While the delay lasts, neither the fade nor the queue moves. The time left over starts the
  // clip: a delay of 0.1 and a step of 0.25 leave 0.15.
  if (e->delay_ > 0) {
    e->delay_ -= float(step);
    if (e->delay_ > 0) return;
    step = -double(e->delay_);
    e->delay_ = 0;
  }
  Advance(e, step);
  UpdateMixing(*e, dt);
  for (int n = 0; n < kMaxSwitchesPerUpdate && !t.queue.empty(); ++n) {
    EntryPtr cur = t.current;
    EntryPtr next = t.queue.front();
    if (cur->trackTime_ < next->startAt_) break;
    // The part of this step that lies after the hand-over belongs to the next entry.
    double over = cur->trackTime_ - next->startAt_;
    // Clocks run at different speeds, so the surplus goes back to real time first. If the old
    // entry at speed 2 is 0.4 past the hand-over, that is 0.2 s, which moves a next entry at speed
    // 0.5 by 0.1.
    float curScale = std::max(0.0f, cur->timeScale);
    float overReal = curScale > 0 ? float(over / curScale) : 0.0f;
    t.queue.pop_front();
    MakeCurrent(t, next);
    Advance(next, double(overReal) * std::max(0.0f, next->timeScale));
    UpdateMixing(*next, overReal);
  }
}

void AnimationState::Update(float dt) {
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  for (auto& t : tracks_) UpdateTrack(t, dt);
  // Delivered after all tracks have moved, so a handler that adds or changes tracks cannot disturb
  // the loop above. An update with dt = 0 still delivers what is pending.
  Drain();
}

// ---- callbacks ----

void AnimationState::Queue(Kind k, const EntryPtr& e, const AnimEvent* ev) {
  pending_.push_back({k, e, ev});
}

void AnimationState::Drain() {
  if (draining_) return;  // a callback's own calls are delivered by the loop below
  draining_ = true;
  std::shared_ptr<bool> alive = alive_;
  while (!pending_.empty()) {
    // When dispatch is not allowed, the waiting callbacks are discarded, not kept for later.
    if (canDispatch && !canDispatch()) {
      pending_.clear();
      break;
    }
    // Taken off the queue before delivery, because a handler may append to pending_ or clear it
    // through SetData.
    Pending p = std::move(pending_.front());
    pending_.pop_front();
    Deliver(p);
    if (!*alive) return;  // a callback destroyed the owner of this state
  }
  draining_ = false;
}

void AnimationState::Deliver(const Pending& p) {
  TrackEntry& e = *p.entry;
  // Nothing reaches an entry after its End.
  if (e.endDelivered_) return;
  if (e.cleared_ && (p.kind == Kind::Complete || p.kind == Kind::Event)) return;
  if (p.kind == Kind::End) e.endDelivered_ = true;
  std::shared_ptr<bool> alive = alive_;
  // Exceptions stop at this wrapper and are logged, so one failing handler does not keep the
  // remaining listeners from being called.
  auto call = [&](const auto& fn, auto&&... args) {
    if (!fn) return;
    auto copy = fn;  // the handler may replace itself
    try {
      copy(args...);
    } catch (const std::exception& ex) {
      Log::Error(std::string("[Anim] ") + KindName(int(p.kind)) + " callback of '" + e.animationName() +
                 "' threw: " + ex.what());
    } catch (...) {
      Log::Error(std::string("[Anim] ") + KindName(int(p.kind)) + " callback of '" + e.animationName() + "' threw");
    }
  };
  switch (p.kind) {
    case Kind::Start: call(e.Start, e); break;
    case Kind::Complete: call(e.Complete, e); break;
    case Kind::End: call(e.End, e); break;
    case Kind::Event: call(e.Event, e, *p.event); break;
  }
  // The entry's own handler has run by now and may have destroyed this object, so the flag is
  // tested before listeners_ is touched.
  if (!*alive || listeners_.empty()) return;
  // Handlers may add or remove listeners while this loop runs. With the copy, a listener removed
  // by an earlier one still gets this callback, and a new one waits for the next.
  auto copy = listeners_;
  for (auto& [id, l] : copy) {
    if (!*alive) return;
    switch (p.kind) {
      case Kind::Start: call(l.start, e); break;
      case Kind::Complete: call(l.complete, e); break;
      case Kind::End: call(l.end, e); break;
      case Kind::Event: call(l.event, e, *p.event); break;
    }
  }
}

// ---- pose ----

void AnimationState::Apply(Skeleton& skeleton) const {
  // Starting from the setup pose keeps the last frame's values from leaking in. Tracks are then
  // applied in rising order, so higher ones are laid over lower ones.
  skeleton.SetToSetupPose();
  for (auto& t : tracks_) {
    const TrackEntry* e = t.current.get();
    if (!e) continue;
    if (e->delay_ > 0) {
      // Not started yet: what it took over from still shows.
      if (e->mixingFrom_) ApplyEntry(*e->mixingFrom_, skeleton.pose());
      continue;
    }
    ApplyEntry(*e, skeleton.pose());
  }
}

void AnimationState::ApplyEntry(const TrackEntry& e, Skeleton::Pose& pose) const {
  if (!e.mixingFrom_) {
    ApplyOwn(e, pose);
    return;
  }
  // Both sides of the fade start from the pose left by the lower tracks; the source is worked out
  // recursively, as it may be fading itself.
  Skeleton::Pose from = pose;
  ApplyEntry(*e.mixingFrom_, from);
  Skeleton::Pose to = pose;
  ApplyOwn(e, to);
  float a = e.MixAlpha();
  for (size_t i = 0; i < pose.bones.size(); ++i) {
    auto& b = pose.bones[i];
    b.position = Vec2::Lerp(from.bones[i].position, to.bones[i].position, a);
    b.rotation = mathf::Lerp(from.bones[i].rotation, to.bones[i].rotation, a);
    b.scale = Vec2::Lerp(from.bones[i].scale, to.bones[i].scale, a);
  }
  for (size_t i = 0; i < pose.slots.size(); ++i) {
    // An attachment cannot be blended, so it switches halfway through the fade.
    pose.slots[i].attachment = a < 0.5f ? from.slots[i].attachment : to.slots[i].attachment;
    pose.slots[i].color = Color::Lerp(from.slots[i].color, to.slots[i].color, a);
  }
}

void AnimationState::ApplyOwn(const TrackEntry& e, Skeleton::Pose& pose) const {
  if (!e.animation_ || !data_) return;
  const AnimationData& a = *e.animation_;
  const float t = e.AnimationTime();
  const float w = std::clamp(e.alpha, 0.0f, 1.0f);
  for (auto& tl : a.bones) {
    // Timelines for bones the pose or the rig lacks are skipped; a negative index becomes huge in
    // the cast and is skipped too.
    if (size_t(tl.bone) >= pose.bones.size() || size_t(tl.bone) >= data_->bones.size()) continue;
    const BoneData& setup = data_->bones[size_t(tl.bone)];
    Skeleton::BonePose& b = pose.bones[size_t(tl.bone)];
    Vec2 v = tl.Sample(t);
    // Samples are relative to the setup pose: translation and rotation are added, scale is
    // multiplied. With a setup rotation of 30, a sample of 10 and w = 0.5, a bone at 30 goes to
    // 35.
    switch (tl.kind) {
      case BoneTimeline::Kind::Translate: b.position = Vec2::Lerp(b.position, setup.position + v, w); break;
      case BoneTimeline::Kind::Rotate: b.rotation = mathf::Lerp(b.rotation, setup.rotation + v.x, w); break;
      case BoneTimeline::Kind::Scale:
        b.scale = Vec2::Lerp(b.scale, {setup.scale.x * v.x, setup.scale.y * v.y}, w);
        break;
    }
  }
  for (auto& tl : a.colors) {
    if (size_t(tl.slot) >= pose.slots.size()) continue;
    auto& s = pose.slots[size_t(tl.slot)];
    // Unlike bone values, a sampled colour is the target itself, not an offset from the setup.
    s.color = Color::Lerp(s.color, tl.Sample(t), w);
  }
  if (w >= 0.5f)
    for (auto& tl : a.attachments) {
      if (size_t(tl.slot) >= pose.slots.size()) continue;
      // No key at this time leaves the slot as it was, while a key without a name empties it. The
      // pose stores a pointer to the key's name, so the animation data must outlive its use.
      if (const AttachmentKey* k = tl.Sample(t)) pose.slots[size_t(tl.slot)].attachment = k->name ? &*k->name : nullptr;
    }
}

}  // namespace engine
