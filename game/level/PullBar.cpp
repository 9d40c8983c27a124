/*
 * Runs a pin that the player taps or drags out of the level. Start stores the picture's resting
 * pose, which the pulse and the blocked bounce later return to, so it has to run before any input.
 * A press records the touch point, and the release decides whether the drag counts as a pull. A
 * pull first casts a ray along the path: an obstacle makes the picture bounce, while a free path
 * marks the pin as out, informs listeners and slides it away.
 */
#include "game/level/PullBar.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Affine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/PointerEvent.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Pool.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Logs.h"
#include "game/core/SoundManager.h"
#include "game/level/Bar.h"
#include "game/level/JsonDefined.h"
#include "game/level/LevelLayers.h"
#include "game/presentation/FeedbackFx.h"

namespace game {

namespace {
// Rotation leaves tiny float residues (cos 90 degrees is not quite 0); an axis component below this is
// taken as exactly 0, so a standing pin has no horizontal axis and pulls whichever way it is dragged.
constexpr float kAxisSnap = 1e-5f;

float Snap(float v) { return std::fabs(v) < kAxisSnap ? 0.0f : v; }

void PlayDrawKey() {
  if (SoundManager* s = SoundManager::Instance()) s->PlayAudioClip(AudioClipDefine::DrawKey, PlaySoundType::Override);
}
}  // namespace

void PullBar::AssignAction(std::function<void()> a) {
  // Empty functions are ignored here. The others run in the order they were added, and one added
  // twice runs twice.
  if (a) actionWhenPull.push_back(std::move(a));
}

void PullBar::UnAssignAction() { actionWhenPull.clear(); }

engine::Vec2 PullBar::RightAxis() const {
  float m[3][3];
  engine::EulerToMatrix(transform().eulerAngles(), m);
  // The first column of the rotation matrix is the pin's own x axis in the world; its z part is
  // left out because dragging, casting and sliding all happen in the plane.
  return {Snap(m[0][0]), Snap(m[1][0])};
}

engine::Transform* PullBar::Picture() const {
  engine::SpriteRenderer* r = renderer.Get();
  return r ? &r->transform() : nullptr;
}

// ---- record ----

JsonRecord PullBar::ToJsonData() {
  JsonRecord j = ObjectInGame::ToJsonData();
  // Start moves the pin one unit forward in depth, so saving after it has to add that unit back. A
  // pin at the root recorded at z 0 sits at -1 and is saved as 0; without this each load and save
  // would move it further.
  if (depthShifted_) {
    const engine::Vec3 p = transform().position();
    j[JsonDefined::Position][JsonDefined::Z] = NumberText(p.z + 1);
  }
  j[JsonDefined::Size] = SaveSizeData(sizeBar);
  j[JsonDefined::IsThick] = FlagText(isThick);
  j[JsonDefined::ImmuneActive] = FlagText(immuneActive);
  return j;
}

void PullBar::LoadData(const JsonRecord& data) {
  ObjectInGame::LoadData(data);
  sizeBar = LoadSizeData(Get(data, JsonDefined::Size));
  isThick = GetFlag(data, JsonDefined::IsThick);
  immuneActive = GetFlag(data, JsonDefined::ImmuneActive);
  // Comes after both the size and the thickness are read, since the bars are rebuilt from the two
  // together.
  UpdateSize();
}

void PullBar::UpdateSize() {
  if (engine::CapsuleCollider2D* c = capsuleCollider.Get()) {
    c->SetSize(sizeBar);
    // Half the length as offset makes the capsule begin at the pin's origin: a length of 3 is
    // centred at 1.5 and covers 0 to 3 along the pin's own x axis.
    c->SetOffset({sizeBar.x * 0.5f, 0});
  }
  for (Bar* b : GetComponentsInChildren<Bar>()) b->UpdateSize(sizeBar, isThick);
}

// ---- start-up ----

void PullBar::Start() {
  GetRef();
  // Spawned and recycled at once, so the pool already holds an instance when the first blocked
  // pull needs one.
  if (!effectImpact.empty())
    if (engine::GameObject* fx = engine::Pool::Spawn(effectImpact)) engine::Pool::Recycle(fx);
  WasOut = false;
  selected = false;
  UpdateSize();
  // Read before any pulse or bounce can alter the picture; a pose taken in the middle of one would
  // become the new resting pose.
  if (engine::Transform* pic = Picture()) {
    curScale = pic->localScale();
    curPos = pic->localPosition();
    curRotation = pic->localEulerAngles();
  }
  layerBlock = LevelLayers::MaskOf(LevelLayers::ForBarCollision);

  // Drawing depth: the pin in front of the wall it goes through, its knob behind the bar.
  engine::Vec3 p = transform().localPosition();
  transform().SetLocalPosition({p.x, p.y, p.z - 1});
  depthShifted_ = true;
  if (engine::GameObject* knob = subPullBar.Get()) {
    engine::Vec3 k = knob->transform().position();
    knob->transform().SetPosition({k.x, k.y, k.z + 1});
  }
  if (engine::SpriteRenderer* r = renderer.Get()) r->sortingOrder = 3;

  if (transform().lossyScale().x < 0)
    Logs::LogWarning("[PullBar] " + name() +
                     " has a negative x scale: its path test casts nothing and it is never blocked; turn it "
                     "with a rotation instead");
}

// ---- input ----

void PullBar::FixedUpdate() {
  if (!selected) return;
  engine::Transform* pic = Picture();
  if (!pic) return;
  // A triangle wave between 0.9 and 1.1, 0.8 s a period.
  const double t = engine::Time::time();
  // At time 0 the factor is 1.1, at 0.4 s it is 0.9, and at 0.8 s it is back at 1.1. It multiplies
  // the stored scale and not the current one, so the steps do not build up.
  const float k = 0.9f + float(std::fabs(std::fmod(0.5 * t, 0.4) - 0.2));
  pic->SetLocalScale(curScale * k);
}

void PullBar::OnPointerDown(const engine::PointerEvent& e) { Press(e.worldPosition.xy()); }

void PullBar::OnPointerUp(const engine::PointerEvent& e) { Release(e.worldPosition.xy()); }

void PullBar::Press(engine::Vec2 world) {
  touchLast = world;
  selected = true;
}

bool PullBar::IsPullGesture(engine::Vec2 drag) const {
  if (drag.Length() <= kTapDistance) return true;
  // The drag must not point along the pin's own x axis. For an unturned pin of positive scale, a
  // drag to the left gives a negative product and pulls, while one to the right is refused. A
  // negative local scale swaps the two, and a product of 0, as for a purely vertical drag, also
  // pulls.
  return drag.Normalized().x * RightAxis().x * transform().localScale().x <= 0;
}

void PullBar::Release(engine::Vec2 world) {
  // The pulse ends and the scale is restored on every release, before the tests that may refuse
  // the pull.
  selected = false;
  if (engine::Transform* pic = Picture()) pic->SetLocalScale(curScale);
  if (status != Status::Idle) return;
  if (!IsPullGesture(world - touchLast)) return;
  MoveOut();
  // MoveOut does not say whether the pin was blocked, so the sound plays in both cases.
  PlayDrawKey();
}

// ---- pulling ----

void PullBar::MoveOut() {
  // A blocked attempt leaves before anything is marked, so the pin can be tried again once the
  // path is free.
  if (CheckBlock()) return;
  // Set before the slide begins, so from this moment the pin no longer blocks other pins, even
  // while it is still moving.
  WasOut = true;
  // Everything below happens once per pin: the report to the level, the listeners and the slide.
  if (pulled_) return;
  pulled_ = true;
  ActiveObject();
  if (immuneActive) EventDispatcher::Instance().Dispatch<EventKey::ImmuneActive>();
  if (!actionWhenPull.empty()) {
    Logs::Log("call for: " + name());
    // A listener may unassign itself (and so the list) while it runs.
    std::vector<std::function<void()>> listeners = actionWhenPull;
    // Runs over the copy, so a listener that clears the list does not stop the ones after it in
    // this round.
    for (auto& a : listeners)
      if (a) a();
  }
  SinkBehindMasonry();
  const engine::Vec2 r = RightAxis();
  const engine::Vec3 from = transform().position();
  // The end of the slide uses a handle and not the pin itself, so it does nothing if the knob is
  // gone by then.
  engine::Handle<engine::GameObject> knob = subPullBar;
  // Slides against the pin's own x axis, the same direction CheckBlock has tested, and keeps the
  // depth.
  moveTween = engine::Tweens::Move(transform(), {from.x - r.x * kPullDistance, from.y - r.y * kPullDistance, from.z},
                                   kPullTime)
                  .OnComplete([knob] {
                    if (engine::GameObject* k = knob.Get()) k->SetActive(false);
                  });
  FeedbackFx::PinPulled(*this);
}

void PullBar::SinkBehindMasonry() {
  // Replaces the order 3 that Start gave the picture; the knob gets the same new order, so the two
  // stay on one level.
  if (engine::SpriteRenderer* r = renderer.Get()) r->sortingOrder = kPulledSortingOrder;
  if (engine::GameObject* knob = subPullBar.Get())
    if (auto* k = knob->GetComponent<engine::SpriteRenderer>()) k->sortingOrder = kPulledSortingOrder;
}

bool PullBar::CheckBlock() {
  const engine::Vec2 origin = transform().position().xy();
  const engine::Vec2 back = -RightAxis();
  // The recorded length is in the pin's own units, so the world scale turns it into the distance
  // to cast: 3 at scale 0.5 tests 1.5 units.
  const float length = sizeBar.x * transform().lossyScale().x;
  // A record with no size gives the pin a length of 1.4e-45: a ray that short is no ray (and Box2D
  // asserts on it), so such a pin meets nothing, as a negative length does.
  std::vector<engine::RaycastHit2D> hits;
  if (length > kMinCastLength) hits = engine::Physics2D::RaycastAll(origin, back, length, layerBlock);

  // A bounce from an earlier attempt may still be running. It is stopped and the resting pose and
  // white colour are put back, whether or not this attempt is blocked.
  if (engine::Transform* pic = Picture()) {
    engine::Tweens::Kill(*pic);
    pic->SetLocalPosition(curPos);
    pic->SetLocalEulerAngles(curRotation);
    if (engine::SpriteRenderer* r = renderer.Get()) r->color = engine::Color::White();
  }

  for (const engine::RaycastHit2D& hit : hits) {
    engine::Transform* t = hit.transform();
    if (!t) continue;
    PullBar* owner = t->gameObject()->GetComponentInParent<PullBar>();
    // Anything that belongs to no pin blocks, such as a wall. Another pin blocks only until it is
    // out, and the pin's own colliders are ignored.
    const bool blocks = !owner || (!owner->WasOut && owner != this);
    if (!blocks) continue;
    PlayBlocked(hit.point);
    return true;
  }
  return false;
}

void PullBar::PlayBlocked(engine::Vec2 hitPoint) {
  engine::Transform* pic = Picture();
  if (!pic) return;
  // The callbacks run later, when the pin or its picture may have been destroyed, so they hold
  // handles and look them up again.
  engine::Handle<PullBar> self(this);
  engine::Handle<engine::GameObject> picture(pic->gameObject());
  // The picture alone travels to the hit point, in world coordinates; the pin and its colliders
  // stay in place.
  engine::Tweens::Move(*pic, {hitPoint.x, hitPoint.y, 0}, kBlockTime)
      .SetEase(engine::Ease::InQuad)
      .OnComplete([self, picture, hitPoint] {
        PullBar* pin = self.Get();
        engine::GameObject* pg = picture.Get();
        if (!pin || !pg) return;
        if (!pin->effectImpact.empty())
          if (engine::GameObject* fx = engine::Pool::Spawn(pin->effectImpact, engine::Vec3{hitPoint.x, hitPoint.y, 0})) {
            engine::Handle<engine::GameObject> spark(fx);
            // The effect returns to the pool after its lifetime. The call is tied to the effect
            // object and checks the handle again before recycling it.
            engine::Tweens::DelayedCall(kEffectLife, [spark] {
              if (engine::GameObject* s = spark.Get()) engine::Pool::Recycle(s);
            }).SetTarget(fx);
          }
        FeedbackFx::PinBlocked(*pin, hitPoint);
        engine::Handle<engine::SpriteRenderer> spr = pin->renderer;
        // Answers white when the renderer is gone, so the flash always has a colour to start from.
        auto getter = [spr] { return spr ? spr->color : engine::Color::White(); };
        auto setter = [spr](engine::Color c) {
          if (engine::SpriteRenderer* r = spr.Get()) r->color = c;
        };
        engine::Sequence flash = engine::Tweens::NewSequence();
        // Fades to the impact colour and back to white, taking twice kFlashTime in all, while the
        // picture is already on its way back.
        flash.Append(engine::Tweens::To(getter, setter, pin->colorimpact, kFlashTime))
            .Append(engine::Tweens::To(getter, setter, engine::Color::White(), kFlashTime));
        flash.SetTarget(pg);
        // The way back is a local move because the resting position was stored relative to the
        // parent, unlike the world point used on the way out.
        engine::Tweens::LocalMove(pg->transform(), pin->curPos, kBlockTime);
      });
}

}  // namespace game
