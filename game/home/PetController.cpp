/*
 * Moves a pet between perches as a cycle of rest, flight and landing, each step scheduling the
 * next. OnStartNewLevel sets it going: StartMove waits, Fly picks a perch found by physics casts,
 * and Land decides how long to rest. The tween handle Tween holds whichever step is pending, so
 * starting a step first kills the one before. While the pet sits on a pin, curPullBar holds that
 * pin and a callback on it can cut the rest short.
 */
#include "game/home/PetController.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/core/EventDispatcher.h"
#include "game/data/ListPetsHardData.h"
#include "game/data/PetHardData.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"
#include "game/level/PullBar.h"

namespace game {

namespace {
float Dist2D(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Casts one unit apart with boxes one unit wide can meet the same object twice. Points within
// 0.001 in x and y count as one, so no perch gets a double chance in the random pick.
void AddUnique(std::vector<engine::Vec3>& list, engine::Vec3 p) {
  for (const engine::Vec3& q : list)
    if (Dist2D(p, q) < 1e-3f) return;
  list.push_back(p);
}

// Null stands for no pet: a negative selection or no registry.
const PetHardData* SelectedPet() {
  const int pet = SaverData::CurrentPetSelect();
  ResourcesControlData* registry = ResourcesControlData::Instance();
  return registry && pet >= 0 ? registry->Pets().GetPetDataID(pet) : nullptr;
}
}  // namespace

uint32_t PetController::GroundMask() { return engine::Layers::Mask({"Ground", "Bar"}); }
uint32_t PetController::PerchMask() { return engine::Layers::Mask({"UI"}); }
uint32_t PetController::BarMask() { return engine::Layers::Mask({"Bar"}); }

void PetController::Awake() {
  if (!skeleton) skeleton = engine::Handle<engine::SkeletonAnimation>(GetComponentInChildren<engine::SkeletonAnimation>(true));
  // A mask that is already set is kept; 0 means not chosen yet.
  if (!_groundLayer) _groundLayer = GroundMask();
  if (!_barLayer) _barLayer = BarMask();
}

void PetController::OnEnable() {
  // The flag pairs each subscription with one removal, however often the callbacks come.
  if (listening_) return;
  listening_ = true;
  EventDispatcher::Instance().AddListener<EventKey::StartNewLevel>(this, &PetController::OnStartNewLevel);
}

void PetController::OnDisable() {
  // The pending step and the pin's callback would both start the pet again, so both are ended
  // here.
  Tween.Kill();
  flying_ = false;
  LeavePin();
  if (!listening_) return;
  listening_ = false;
  EventDispatcher::Instance().RemoveListener<EventKey::StartNewLevel>(this, &PetController::OnStartNewLevel);
}

void PetController::OnDestroy() { LeavePin(); }

void PetController::LeavePin() {
  // The pin must let go of its callback before the handle is dropped, as the handle is the only
  // way back to it. A second call finds an empty handle and does nothing.
  if (PullBar* pin = curPullBar.Get()) pin->UnAssignAction();
  curPullBar.Reset();
}

void PetController::OnStartNewLevel(const EventKey::StartNewLevel&) {
  Tween.Kill();
  flying_ = false;
  LeavePin();
  transform().SetPosition(kStartPosition);
  const PetHardData* pet = SelectedPet();
  // No pet, or one without wings (it stands instead): nothing flies.
  if (!pet || pet->Fly().empty()) {
    gameObject()->SetActive(false);
    return;
  }
  idleAnim = pet->Idle();
  flyAnim = pet->Fly();
  // Both names are set before this call because StartMove plays the idle loop at once.
  StartMove(kFirstRest);
}

void PetController::PlayLoop(const std::string& anim) {
  engine::SkeletonAnimation* s = skeleton.Get();
  // A name the skeleton lacks is skipped, and the animation already playing goes on.
  if (!s || anim.empty() || !s->valid() || !s->skeletonData()->FindAnimation(anim)) return;
  s->state().SetAnimation(0, anim, true);
}

void PetController::Face(bool right) { transform().SetLocalEulerAngles({0, right ? 0.0f : 180.0f, 0}); }

void PetController::StartMove(float t) {
  // One step waits at a time: a pulled pin and the rest on a perch must not both fly the pet.
  Tween.Kill();
  flying_ = false;
  PlayLoop(idleAnim);
  // Resting, it looks towards the middle of the tower.
  Face(transform().position().x <= 0);
  engine::Handle<PetController> self(this);
  Tween = engine::Tweens::DelayedCall(t, [self] {
    if (PetController* p = self.Get()) p->Fly();
  });
  Tween.SetTarget(gameObject());
}

std::vector<engine::Vec3> PetController::PerchesFromAbove(uint32_t groundMask) {
  std::vector<engine::Vec3> out;
  // Eleven columns, x from -5 to 5, are swept from y 10 down to 0. The cast returns all hits, so
  // bricks lying under other objects are found as well.
  for (int x = -5; x <= 5; ++x)
    for (const engine::RaycastHit2D& hit :
         engine::Physics2D::BoxCastAll({float(x), 10}, {1, 1}, 0, {0, -1}, 10, groundMask | PerchMask())) {
      engine::GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
      // A part of the name is enough, so numbered copies such as "wall_brick 2 (1)" count too.
      if (!go || go->name().find(kPerchName) == std::string::npos) continue;
      const engine::Vec3 at = go->transform().position();
      AddUnique(out, {at.x, at.y + 0.15f, 0});
    }
  return out;
}

void PetController::FindPerches() {
  _posCanSpawn.clear();
  std::vector<engine::Vec3> found = PerchesFromAbove(_groundLayer);
  // Each row is swept from x -5 to the right and from x 5 to the left, and only the first bar met
  // from each side is considered.
  for (int y = -5; y <= 5; ++y)
    for (float side : {-1.0f, 1.0f}) {
      const engine::RaycastHit2D hit =
          engine::Physics2D::BoxCast({5 * side, float(y)}, {1, 1}, 0, {-side, 0}, 10, _barLayer);
      if (!hit.collider) continue;
      // A pin is placed by its knob end, which sits in the wall it is pulled from.
      PullBar* pin = hit.collider->GetComponentInParent<PullBar>();
      const engine::Vec3 at = pin ? pin->transform().position() : hit.collider->transform().position();
      // Only pins placed more than 2.5 from the centre line pass, so the clamp below turns a pin
      // at 3.1 into 2.2 and one at -3.1 into -2.2.
      if (std::fabs(at.x) <= 2.5f) continue;
      // The pet sits on the pin where it comes out of the wall, not inside the masonry.
      const float x = at.x > 0 ? std::min(at.x, kPinPerchX) : std::max(at.x, -kPinPerchX);
      AddUnique(found, {x, at.y + 0.25f, 0});
    }
  const engine::Vec3 here = transform().position();
  // Leaves out the perch it is on, which would give a flight to nowhere.
  for (const engine::Vec3& p : found)
    if (Dist2D(p, here) > 0.5f) _posCanSpawn.push_back(p);
}

// Rising or level flights bow upwards: from (0, 0) to (2, 2) the middle is (1, 3). A height
// difference of 0.5 or less is treated as a full unit, so between two perches at y 1 the middle is
// at y 2. When the point falls below the target it is mirrored above it: from (0, 4) to (2, 0) it
// goes from y -2 to y 2.
engine::Vec3 PetController::MiddlePoint(engine::Vec3 from, engine::Vec3 to) {
  float d = to.y - from.y;
  if (std::fabs(d) <= 0.5f) d = d < 0 ? -1.0f : 1.0f;
  engine::Vec3 mid{(from.x + to.x) / 2, (from.y + to.y) / 2 + d, 0};
  if (to.y > mid.y) mid.y += 2 * (to.y - mid.y);
  return mid;
}

void PetController::Fly() {
  // Done before anything else, so the pin just left cannot restart the pet in mid-air.
  LeavePin();
  FindPerches();
  if (_posCanSpawn.empty()) {
    StartMove(kLookAgain);
    return;
  }
  Tween.Kill();
  PlayLoop(flyAnim);
  const engine::Vec3 from = transform().position();
  engine::Vec3 to = _posCanSpawn[size_t(engine::Engine::Get().random().Range(0, int(_posCanSpawn.size())))];
  // Perches are stored with z 0; the pet keeps its own depth along the whole curve.
  to.z = from.z;
  engine::Vec3 mid = MiddlePoint(from, to);
  mid.z = from.z;
  Face(to.x > from.x);
  flying_ = true;
  ++flights_;
  engine::Handle<PetController> self(this);
  // SetSpeedBased makes speedFly a speed and not a duration, so longer curves take longer.
  Tween = engine::Tweens::Path(transform(), {mid, to}, speedFly).SetSpeedBased().SetEase(engine::Ease::Linear);
  Tween.OnComplete([self] {
    if (PetController* p = self.Get()) p->Land();
  });
}

void PetController::Land() {
  flying_ = false;
  const engine::Vec3 at = transform().position();
  // The box is only 0.05 wide, so it finds what is right under the pet and not a neighbour beside
  // it.
  std::vector<engine::RaycastHit2D> hits =
      engine::Physics2D::BoxCastAll({at.x, at.y}, {0.05f, 1}, 0, {0, -1}, 10, _groundLayer | PerchMask());
  // The bricks share their layer with the touch areas, the pet's own among them.
  std::erase_if(hits, [this](const engine::RaycastHit2D& h) {
    return !h.collider || h.collider->GetComponentInParent<PetController>() == this;
  });
  if (hits.empty()) {
    StartMove(kLookAgain);
    return;
  }
  // A hit that starts in the cast's box is at the pet itself.
  auto below = [&](const engine::RaycastHit2D& h) { return h.distance <= 0 ? 0.0f : at.y - h.point.y; };
  // Height is measured to the surface that was hit. At y 2, a surface at 1.6 is 0.4 below and
  // counts as landed on; one at 1.3 is 0.7 below, so the pet leaves again after 0.1 s.
  if (below(hits.front()) > kLandReach) {
    StartMove(kTakeOff);
    return;
  }
  for (const engine::RaycastHit2D& h : hits) {
    // Stopping at the first surface out of reach relies on the hits being ordered nearest first.
    if (below(h) > kLandReach) break;
    PullBar* pin = h.collider ? h.collider->GetComponentInParent<PullBar>() : nullptr;
    // A pin already pulled is passed over, and the search goes on to the next surface within
    // reach.
    if (!pin || pin->HasPulled()) continue;
    curPullBar = engine::Handle<PullBar>(pin);
    engine::Handle<PetController> self(this);
    // Pulling the pin calls StartMove, which kills the long rest and puts a 0.1 s wait in its
    // place.
    pin->AssignAction([self] {
      if (PetController* p = self.Get()) p->StartMove(kTakeOff);
    });
    break;
  }
  // StartMove replaces the pending step but leaves the pin's callback in place, so the pin can
  // still wake the pet until Fly lets it go.
  StartMove(timeWait);
}

}  // namespace game
