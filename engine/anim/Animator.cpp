/*
 * Runs a state machine over an AnimatorController: one state is current, and it plays either a
 * clip on the SkeletonAnimation's track or a frame sequence drawn on a sprite or image. Requests
 * from callers, controller swaps and transitions all change state through Enter, which resets what
 * the previous state left in entry_ and frames_. Parameters are stored as doubles and read by the
 * transition conditions. Update picks up a changed controller path, paces the current state and
 * then takes at most one transition.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace engine {

void Animator::Awake() { EnsureLoaded(); }

// An empty path never unloads: the controller already held stays. Comparing with the path last
// handled lets a plain assignment to runtimeController take effect at the next Update, lookup or
// controller() call.
void Animator::EnsureLoaded() {
  if (runtimeController.empty() || runtimeController == loadedController_) return;
  SetController(runtimeController);
}

bool Animator::SetController(const std::string& assetPath) {
  loadedController_ = assetPath;  // a failed load is not retried every frame
  auto c = AnimatorController::Load(assetPath);
  if (!c) {
    Log::Error("[Anim] Animator on '" + name() + "': controller '" + assetPath + "' could not be loaded; " +
               (controller_ ? "keeps '" + controller_->name + "'" : std::string("none")));
    // Keep the field naming what plays, so that assigning it back later retries.
    runtimeController = controller_ ? controller_->name : std::string();
    loadedController_ = runtimeController;
    return false;
  }
  // Must be set before SetControllerData, which copies it into loadedController_. The other way
  // round the old path would be copied and EnsureLoaded would load this controller a second time.
  runtimeController = assetPath;
  SetControllerData(std::move(c));
  return true;
}

void Animator::SetControllerData(std::shared_ptr<const AnimatorController> controller) {
  if (!controller) return;
  controller_ = std::move(controller);
  loadedController_ = runtimeController;
  // Only missing parameters get their defaults. With run at 1 and a new controller declaring run
  // with default 0, run stays 1.
  for (auto& p : controller_->parameters)
    if (!params_.count(p.name)) params_[p.name] = {p.type, p.defaultValue};
  ApplyTargets(*controller_);
  const AnimatorStateData* keep = stateName_.empty() ? nullptr : controller_->FindState(stateName_);
  const AnimatorStateData* s = keep ? keep : controller_->FindState(controller_->defaultState);
  // It pointed into the previous controller, which may be gone by now. If no state is found it
  // stays null and Update returns early.
  state_ = nullptr;
  if (s) Enter(*s, 0);
}

const AnimatorController* Animator::controller() {
  EnsureLoaded();
  return controller_.get();
}

SkeletonAnimation* Animator::FindSkeleton() {
  if (!skeleton_) skeleton_ = gameObject()->GetComponentInChildren<SkeletonAnimation>(true);
  return skeleton_.Get();
}

void Animator::ApplyTargets(const AnimatorController& c) {
  if (c.skeleton.empty() && c.skin.empty()) return;
  SkeletonAnimation* sa = FindSkeleton();
  if (!sa) return;
  // Reloads only for a different or invalid rig, so controllers that share a rig swap without it.
  // The skin follows, on the rig just loaded.
  if (!c.skeleton.empty() && (sa->skeletonDataAsset != c.skeleton || !sa->valid())) sa->LoadSkeletonData(c.skeleton);
  if (!c.skin.empty()) sa->SetSkin(c.skin);
}

void Animator::ShowFrame() {
  if (frames_.FrameIndex() < 0) return;
  const std::string& f = frames_.CurrentFrame();
  if (!sprite_ && !image_) {
    sprite_ = GetComponent<SpriteRenderer>();
    if (!sprite_) image_ = GetComponent<Image>();
  }
  if (SpriteRenderer* sr = sprite_.Get())
    sr->sprite = f;
  else if (Image* img = image_.Get())
    img->sprite = f;
}

void Animator::Enter(const AnimatorStateData& s, float mix, float startAt) {
  state_ = &s;
  stateName_ = s.name;
  entry_.reset();
  clipPending_ = false;
  frames_ = FrameSequence{};
  if (!s.clip.empty()) {
    if (SkeletonAnimation* sa = FindSkeleton()) {
      auto e = sa->state().SetAnimation(track, s.clip, s.loop);
      // An unknown clip is answered with a detached entry. It is not kept, so entry_ stays null
      // and normalizedTime answers 1, which lets an exitTime of 1 or less pass at once.
      if (!e->IsDetached()) {
        e->mixDuration = mix;
        e->timeScale = std::max(0.0f, speed) * s.speed;
        // startAt counts passes: 1.5 on a 2 second clip sets the track time to 3 seconds.
        if (startAt > 0) e->SetTrackTime(double(startAt) * e->duration());
        entry_ = std::move(e);
      }
    } else {
      clipPending_ = true;
      if (!warnedNoSkeleton_) {
        warnedNoSkeleton_ = true;
        Log::Warning("[Anim] Animator on '" + name() + "': state '" + s.name + "' plays clip '" + s.clip +
                     "' but there is no SkeletonAnimation here");
      }
    }
  } else if (!s.frames.empty()) {
    frames_.frames = s.frames;
    frames_.fps = s.fps;
    frames_.loop = s.loop;
    if (startAt > 0) frames_.SetTime(double(startAt) * frames_.Duration());
    ShowFrame();
  }
}

const AnimatorStateData* Animator::Lookup(const std::string& state) {
  EnsureLoaded();
  const AnimatorStateData* s = controller_ ? controller_->FindState(state) : nullptr;
  if (!s)
    Log::Warning("[Anim] Animator on '" + name() + "': no state '" + state + "' in " +
                 (controller_ ? "'" + controller_->name + "'" : std::string("(no controller)")) + "; keeps '" +
                 stateName_ + "'");
  return s;
}

void Animator::Play(const std::string& state) { CrossFade(state, 0); }

void Animator::Play(const std::string& state, float normalizedTime) {
  if (const AnimatorStateData* s = Lookup(state))
    Enter(*s, 0, std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f);
}

void Animator::CrossFade(const std::string& state, float seconds) {
  const AnimatorStateData* s = Lookup(state);
  if (!s || s == state_) return;
  Enter(*s, std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f);
}

// ---- parameters ----

void Animator::Set(const std::string& n, AnimatorParameter::Type type, double v) {
  // The type is fixed by whoever names the parameter first; later writes change only the value.
  // This matters in TryTransitions, which resets only parameters of type Trigger.
  auto it = params_.find(n);
  if (it == params_.end())
    params_[n] = {type, v};  // controllers of other skins may declare it; keep it for them
  else
    it->second.value = v;
}

double Animator::Get(const std::string& n) const {
  auto it = params_.find(n);
  return it == params_.end() ? 0.0 : it->second.value;
}

void Animator::SetTrigger(const std::string& n) { Set(n, AnimatorParameter::Type::Trigger, 1); }
void Animator::ResetTrigger(const std::string& n) { Set(n, AnimatorParameter::Type::Trigger, 0); }
void Animator::SetBool(const std::string& n, bool v) { Set(n, AnimatorParameter::Type::Bool, v ? 1 : 0); }
bool Animator::GetBool(const std::string& n) const { return Get(n) != 0; }
void Animator::SetFloat(const std::string& n, float v) { Set(n, AnimatorParameter::Type::Float, v); }
float Animator::GetFloat(const std::string& n) const { return float(Get(n)); }
void Animator::SetInteger(const std::string& n, int v) { Set(n, AnimatorParameter::Type::Int, v); }
int Animator::GetInteger(const std::string& n) const { return int(Get(n)); }

// ---- running ----

float Animator::normalizedTime() const {
  if (entry_) {
    float d = entry_->duration();
    return d > 0 ? float(entry_->trackTime() / d) : 1.0f;
  }
  if (!frames_.frames.empty()) return frames_.NormalizedTime();
  return 1.0f;
}

bool Animator::ConditionHolds(const AnimatorCondition& c) const {
  double v = Get(c.param);
  using Op = AnimatorCondition::Op;
  switch (c.op) {
    case Op::True: return v != 0;
    case Op::False: return v == 0;
    case Op::Greater: return v > c.value;
    case Op::Less: return v < c.value;
    case Op::Equals: return v == c.value;
    case Op::NotEqual: return v != c.value;
  }
  return false;
}

bool Animator::TryTransitions() {
  if (!controller_) return false;
  auto fires = [&](const AnimatorTransition& t) {
    // With exitTime 0.5 on a 2 second clip, 0.8 seconds gives 0.4 and waits; 1 second gives 0.5
    // and passes.
    if (t.exitTime >= 0 && normalizedTime() < t.exitTime) return false;
    for (auto& c : t.conditions)
      if (!ConditionHolds(c)) return false;
    return true;
  };
  auto take = [&](const AnimatorTransition& t) {
    // Triggers are reset only when their transition is taken, so one that fails another condition
    // leaves them set for a later frame.
    for (auto& c : t.conditions) {
      auto it = params_.find(c.param);
      if (it != params_.end() && it->second.type == AnimatorParameter::Type::Trigger) it->second.value = 0;
    }
    if (const AnimatorStateData* s = controller_->FindState(t.to)) Enter(*s, t.duration);
  };
  // File order is the priority within each of the two passes. Returning right after take matters
  // because Enter changes stateName_, which both loops compare against.
  for (auto& t : controller_->transitions)
    if (t.from == "*" && t.to != stateName_ && fires(t)) {
      take(t);
      return true;
    }
  for (auto& t : controller_->transitions)
    if (t.from == stateName_ && fires(t)) {
      take(t);
      return true;
    }
  return false;
}

void Animator::Update() {
  EnsureLoaded();
  if (!state_) return;
  if (clipPending_ && FindSkeleton()) {
    // The rig arrived after the state was entered (objects built by code in another order).
    ApplyTargets(*controller_);
    // Enter clears clipPending_, so this does not repeat each frame. The rig is applied first
    // because the clip is looked up in it by name.
    Enter(*state_, 0);
  }
  const float rate = std::max(0.0f, speed) * state_->speed;
  if (entry_) {
    // Written every frame so that a change of speed reaches a clip already playing. A negative
    // speed counts as 0 and holds it.
    entry_->timeScale = rate;
  } else if (!frames_.frames.empty()) {
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    int before = frames_.FrameIndex();
    frames_.Advance(dt * rate);
    if (frames_.FrameIndex() != before) ShowFrame();
  }
  TryTransitions();
}

}  // namespace engine
