#pragma once
// Plays a rig's animations on numbered tracks. Each track has a current entry and a queue; higher tracks
// override lower ones for the bones and slots they key; a new animation blends in from the one it
// replaces over its mixDuration. Apply starts every frame from the set-up pose, so a cleared track lets
// the bones it keyed fall back to the tracks below.
//
// Callbacks (the entry's own and the state's listeners) are only ever delivered from Update. Start and End
// caused by calls made outside Update are held until the next Update, so handlers set on the entry that
// SetAnimation answers still hear its Start.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/anim/TrackEntry.h"

namespace engine {

class AnimationState {
 public:
  using EntryPtr = std::shared_ptr<TrackEntry>;
  static constexpr int kMaxTracks = 16;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);
  ~AnimationState();
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  // Replaces the rig: every track is emptied without callbacks.
  void SetData(std::shared_ptr<const SkeletonData> data);
  const SkeletonData* data() const { return data_.get(); }

  // Plays `name` now, dropping what was queued on the track. An unknown name (or a bad track) is logged,
  // the track keeps what it plays, and a detached entry is answered so that chained setters are harmless.
  EntryPtr SetAnimation(int track, const std::string& name, bool loop);
  // Queues `name` after the last entry of the track. delay > 0: seconds after that entry starts; delay <= 0:
  // when it ends (its current loop, for a looping one) plus delay. On an empty track it starts after delay.
  EntryPtr AddAnimation(int track, const std::string& name, bool loop, float delay);
  void ClearTrack(int track);
  void ClearTracks();
  // Null when nothing plays on the track.
  EntryPtr GetCurrent(int track) const;
  int TrackCount() const { return int(tracks_.size()); }

  // Blend time given to new entries (the entry's mixDuration may be changed afterwards).
  float defaultMix = 0;
  void SetMix(const std::string& from, const std::string& to, float seconds);
  float GetMix(const std::string& from, const std::string& to) const;

  // Listeners hear every entry of every track, after the entry's own callback.
  // Designated initialisers name only what is needed: AddListener({.event = ...}).
  struct Listener {
    TrackEntry::Callback start{}, complete{}, end{};
    TrackEntry::EventCallback event{};
  };
  int AddListener(Listener l);
  void RemoveListener(int id);

  // While set and answering false, pending callbacks are dropped instead of delivered (the owner uses it
  // once its object is being destroyed).
  std::function<bool()> canDispatch;

  // Advances every track by dt seconds (scaled by each entry's timeScale) and delivers the callbacks.
  void Update(float dt);
  // Writes the pose: set-up pose, then each track in order.
  void Apply(Skeleton& skeleton) const;

 private:
  enum class Kind { Start, Complete, End, Event };
  struct Pending {
    Kind kind;
    EntryPtr entry;
    const AnimEvent* event = nullptr;
  };
  struct Track {
    EntryPtr current;
    std::deque<EntryPtr> queue;
  };

  Track* TrackAt(int track, const std::string& forName);
  EntryPtr Detached(int track, const std::string& name, bool loop) const;
  EntryPtr NewEntry(int track, const AnimationData* anim, bool loop) const;
  void MakeCurrent(Track& t, const EntryPtr& e);
  void EndChain(EntryPtr e);
  void Advance(const EntryPtr& e, double delta);
  void UpdateMixing(TrackEntry& e, float dt);
  void UpdateTrack(Track& t, float dt);
  void Queue(Kind k, const EntryPtr& e, const AnimEvent* ev = nullptr);
  void Drain();
  void Deliver(const Pending& p);
  void ApplyEntry(const TrackEntry& e, Skeleton::Pose& pose) const;
  void ApplyOwn(const TrackEntry& e, Skeleton::Pose& pose) const;

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  std::map<std::pair<std::string, std::string>, float> mixes_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListener_ = 1;
  std::deque<Pending> pending_;
  bool draining_ = false;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
