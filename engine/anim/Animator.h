#pragma once
// Plays named states of an animator controller: a state is a clip of the rig (played on `track` of the
// SkeletonAnimation on this object or a child) or a sprite-frame loop (on the SpriteRenderer or UI Image
// of this object). Parameters and transitions are evaluated in Update, after the state's time advanced;
// the rig itself moves in its own LateUpdate.
//
// Swapping the controller (SetController, or assigning `runtimeController`) keeps the parameters and,
// when the new controller has a state of the same name, that state (played from its start); otherwise
// its default state plays.
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/FrameSequence.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"

namespace engine {

class Image;

class Animator : public Component {
 public:
  // Authored.
  std::string runtimeController;  // asset path of the controller; a new value is picked up when next needed
  float speed = 1;
  bool useUnscaledTime = false;   // for frame states (clip states follow their SkeletonAnimation)
  int track = 0;

  // Loads and swaps in a controller. False (logged) when it cannot be loaded; the current one stays.
  bool SetController(const std::string& assetPath);
  void SetControllerData(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller();

  // Switches to a state; asking for the state that already plays changes nothing, so callers may ask
  // every frame. Unknown states are logged and the current state goes on.
  void Play(const std::string& state);
  // Starts the state over at a normalized time (0: its beginning), even when it already plays.
  void Play(const std::string& state, float normalizedTime);
  // Like Play, blending a clip in over `seconds`.
  void CrossFade(const std::string& state, float seconds);

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool v);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float v);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int v);
  int GetInteger(const std::string& name) const;

  const std::string& GetCurrentStateName() const { return stateName_; }
  bool IsPlaying(const std::string& state) const { return !stateName_.empty() && stateName_ == state; }
  // Passes through the current state (1.5: half-way through its second loop). A state that plays nothing
  // answers 1.
  float normalizedTime() const;

  void Awake() override;
  void Update() override;

 private:
  struct Param {
    AnimatorParameter::Type type;
    double value;
  };
  void EnsureLoaded();
  const AnimatorStateData* Lookup(const std::string& state);
  void Enter(const AnimatorStateData& s, float mix, float startAt = 0);
  void ApplyTargets(const AnimatorController& c);
  bool ConditionHolds(const AnimatorCondition& c) const;
  bool TryTransitions();
  void Set(const std::string& name, AnimatorParameter::Type type, double v);
  double Get(const std::string& name) const;
  SkeletonAnimation* FindSkeleton();
  void ShowFrame();

  std::shared_ptr<const AnimatorController> controller_;
  std::string loadedController_;
  std::map<std::string, Param> params_;
  std::string stateName_;
  const AnimatorStateData* state_ = nullptr;  // in controller_
  std::shared_ptr<TrackEntry> entry_;         // clip states
  FrameSequence frames_;                      // frame states
  Handle<SkeletonAnimation> skeleton_;
  Handle<SpriteRenderer> sprite_;
  Handle<Image> image_;
  bool clipPending_ = false;  // a clip state entered before there was a SkeletonAnimation to play it
  bool warnedNoSkeleton_ = false;
};

}  // namespace engine
