/*
 * Drives a part carrying bars between two stops on a track and pushes the bodies ahead of those
 * bars. LoadData reads the record, adds bars when it asks for more, and ends in Validate, which
 * rebuilds the bar list and fits the angle and size lists to it, so one index serves all three.
 * Start points the touch relays at OnPress, which leads to MoveToOtherPosition. That flips the
 * status and starts a tween whose updates call CheckMove; the push direction is read from the
 * status, so the flip has to come first.
 */
#include "game/level/SliderBar.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Affine.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerEvent.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Logs.h"
#include "game/core/SoundManager.h"
#include "game/level/Bar.h"
#include "game/level/JsonDefined.h"
#include "game/level/SubSliderBar.h"

namespace game {

namespace {
// A record asking for more bars than this is broken, not ambitious: the extra entries are left out.
constexpr size_t kMaxBars = 16;

// The first matrix column is where the rotation takes (1,0,0), so scale plays no part: a z turn of
// 90 gives (0,1).
engine::Vec2 RightOf(const engine::Transform& t) {
  float m[3][3];
  engine::EulerToMatrix(t.eulerAngles(), m);
  return {m[0][0], m[1][0]};
}

// fmod keeps the sign, so -180 stays -180 and becomes 180 by adding a full turn; an infinite or
// NaN angle reads as 0.
float Normalize360(float a) {
  a = std::fmod(a, 360.0f);
  if (!std::isfinite(a)) return 0;
  return a < 0 ? a + 360.0f : a;
}
}  // namespace

std::vector<Bar*> SliderBar::ActiveBars() const { return GetComponentsInChildren<Bar>(); }

// ---- record ----

JsonRecord SliderBar::ToJsonData() {
  // Fits the lists to the bars first, so the record gets one angle and one size for each bar.
  Validate();
  JsonRecord j = ObjectInGame::ToJsonData();
  // Undoes the shift made in Start: a slider authored at z 5 plays at 4 and is saved as 5.
  if (depthShifted_) j[JsonDefined::Position][JsonDefined::Z] = NumberText(transform().position().z + 1);
  j[JsonDefined::Size] = SaveSizeData(sizeSlider);
  j[JsonDefined::AngleSubBar] = NumberText(angleSubBar);
  j[JsonDefined::SpeedMove] = NumberText(speedMove);
  j[JsonDefined::TimeMove] = NumberText(timeMove);
  j[JsonDefined::IsUseSpeed] = FlagText(isUseSpeed);
  JsonRecord angles = JsonRecord::array();
  for (float a : anglePerBar) angles.push_back(NumberText(a));
  j[JsonDefined::AngleEachSubBar] = std::move(angles);
  JsonRecord sizes = JsonRecord::array();
  for (engine::Vec2 s : sizeBar) sizes.push_back(SaveSizeData(s));
  j[JsonDefined::SizeEachSubBar] = std::move(sizes);
  return j;
}

void SliderBar::LoadData(const JsonRecord& data) {
  ObjectInGame::LoadData(data);
  sizeSlider = LoadSizeData(Get(data, JsonDefined::Size));
  angleSubBar = GetFloat(data, JsonDefined::AngleSubBar);
  speedMove = GetFloat(data, JsonDefined::SpeedMove);
  timeMove = GetFloat(data, JsonDefined::TimeMove);
  isUseSpeed = GetFlag(data, JsonDefined::IsUseSpeed);

  const JsonRecord& aes = Get(data, JsonDefined::AngleEachSubBar);
  const JsonRecord& ses = Get(data, JsonDefined::SizeEachSubBar);
  size_t wanted = aes.is_array() ? aes.size() : 0;
  if (wanted > kMaxBars) {
    Logs::LogError("[SliderBar] " + name() + ": \"aes\" asks for " + std::to_string(wanted) + " bars; only " +
                   std::to_string(kMaxBars) + " are made");
    wanted = kMaxBars;
  }
  // Copies must exist before Validate counts the bars, or it would trim the new angles away. With
  // one bar, three "aes" entries and one "ses" entry, two copies are made, and Validate gives them
  // the default size of 1 by 1.12.
  if (wanted > ActiveBars().size()) AddBarCopies(wanted);

  anglePerBar.clear();
  for (size_t i = 0; i < wanted; ++i) anglePerBar.push_back(ToFloat(aes[i]));
  sizeBar.clear();
  if (ses.is_array())
    for (size_t i = 0; i < ses.size() && i < kMaxBars; ++i) sizeBar.push_back(LoadSizeData(ses[i]));
  Validate();
}

void SliderBar::AddBarCopies(size_t wanted) {
  std::vector<Bar*> bars = ActiveBars();
  if (bars.empty()) {
    Logs::LogError("[SliderBar] " + name() + " has no bar to copy");
    return;
  }
  if (barTemplate.empty()) {
    Logs::LogError("[SliderBar] " + name() + " has no bar template: the record's extra bars are left out");
    return;
  }
  engine::Transform& first = bars.front()->transform();
  engine::GameObject* parent = first.parent() ? first.parent()->gameObject() : nullptr;
  // Copies share the first bar's parent and local pose; Validate then turns them by child index.
  // If one cannot be made, those already added stay and the lists shrink to the real count.
  for (size_t n = bars.size(); n < wanted; ++n) {
    engine::GameObject* copy = engine::Resources::Instantiate(barTemplate, parent);
    if (!copy) return;  // logged by the resource store
    copy->transform().SetLocalPosition(first.localPosition());
    copy->transform().SetLocalEulerAngles(first.localEulerAngles());
    copy->transform().SetLocalScale(first.localScale());
  }
}

void SliderBar::Validate() {
  if (engine::SpriteRenderer* spr = sprRenderer.Get()) spr->size = sizeSlider;
  if (engine::CapsuleCollider2D* c = capsuleCollider.Get()) {
    c->SetSize(sizeSlider);
    // The track starts at the origin, not around it, so a length of 6 needs the capsule's centre
    // at x 3.
    c->SetOffset({sizeSlider.x * 0.5f, 0});
  }

  std::vector<Bar*> bars = ActiveBars();
  bar.clear();
  for (Bar* b : bars) bar.emplace_back(b);
  // Surplus entries are dropped and absent ones filled in, which keeps index i valid in both lists
  // for every bar.
  anglePerBar.resize(bars.size(), 0.0f);
  sizeBar.resize(bars.size(), kDefaultBarSize);
  for (size_t i = 0; i < bars.size(); ++i) bars[i]->UpdateSize(sizeBar[i], false);

  // With a track of 6 and an offset of 1 the stops land at local x 1 and 5. The moving part is put
  // on the first of them below.
  if (pointMove.size() > 0)
    if (engine::GameObject* p = pointMove[0].Get()) p->transform().SetLocalPosition({BeginX(), 0, 0});
  if (pointMove.size() > 1)
    if (engine::GameObject* p = pointMove[1].Get()) p->transform().SetLocalPosition({EndX(), 0, 0});

  if (engine::GameObject* part = subSliderBar.Get()) {
    engine::Transform& t = part->transform();
    t.SetLocalEulerAngles({0, 0, angleSubBar});
    t.SetLocalPosition({BeginX(), 0, 0});
    const size_t n = std::min(size_t(t.childCount()), anglePerBar.size());
    for (size_t i = 0; i < n; ++i) {
      engine::Transform* child = t.GetChild(int(i));
      // Only z comes from the record; x and y are kept so that a bar mirrored by a y turn of 180
      // stays mirrored.
      engine::Vec3 e = child->localEulerAngles();
      child->SetLocalEulerAngles({e.x, e.y, anglePerBar[i]});
    }
  }
}

// ---- start-up and input ----

void SliderBar::Start() {
  Validate();
  engine::Vec3 p = transform().position();
  transform().SetPosition({p.x, p.y, p.z - 1});
  depthShifted_ = true;
  if (engine::GameObject* part = subSliderBar.Get()) {
    engine::Vec3 q = part->transform().position();
    // Has to follow Validate, which sets the part's local z to 0 and would wipe out this offset.
    part->transform().SetPosition({q.x, q.y, q.z + 0.5f});
  }
  rb2d = GetComponentInChildren<engine::Rigidbody2D>();
  barCollider.clear();
  // The callback holds a handle instead of the raw pointer, so a touch that arrives after the
  // slider is gone does nothing.
  engine::Handle<SliderBar> self(this);
  for (SubSliderBar* relay : GetComponentsInChildren<SubSliderBar>()) {
    relay->sliderBar = this;
    relay->actionWhenTouch = [self] {
      if (SliderBar* s = self.Get()) s->OnPress();
    };
    barCollider.emplace_back(relay);
  }
}

void SliderBar::OnPointerDown(const engine::PointerEvent&) { OnPress(); }

void SliderBar::OnPress() {
  if (isLock) return;
  MoveToOtherPosition();
  if (SoundManager* s = SoundManager::Instance()) s->PlayAudioClip(AudioClipDefine::DrawKey, PlaySoundType::Override);
}

void SliderBar::MoveToOtherPosition() {
  // Read from the old status, before the next line flips it.
  const float target = status == Status::End ? BeginX() : EndX();
  status = status == Status::End ? Status::Begin : Status::End;
  if (activeRequired) EventDispatcher::Instance().Dispatch(EventKey::ActiveObject(gameObject(), status == statusActive));

  // Pushes bodies already touching a bar at once, without waiting for the tween's first update.
  CheckMove(false, 1);
  for (auto& h : bar)
    if (Bar* b = h.Get()) b->IncreaseSize();
  curTween.Kill();  // a press during a move sends the part back the other way

  engine::GameObject* part = subSliderBar.Get();
  if (!part) return;
  float duration = timeMove;
  if (isUseSpeed) {
    // Measured from where the part is now, so a press in mid-move takes less time: 4 units at
    // speed 5 last 0.8 s, 2 units 0.4 s. With timeMove the duration is the same for any distance.
    const float travel = std::fabs(target - part->transform().localPosition().x);
    duration = speedMove > 0 ? travel / speedMove : 0;
  }
  // Both values come from the record, so a negative or non-finite duration is turned into an
  // immediate move.
  if (!std::isfinite(duration) || duration < 0) duration = 0;
  engine::Handle<SliderBar> self(this);
  curTween = engine::Tweens::LocalMoveX(part->transform(), target, duration)
                 .SetEase(engine::Ease::Linear)
                 .OnUpdate([self] {
                   if (SliderBar* s = self.Get()) s->CheckMove(false, 1);
                 })
                 .OnComplete([self] {
                   if (SliderBar* s = self.Get())
                     for (auto& h : s->bar)
                       if (Bar* b = h.Get()) b->DecreaseSize();
                 });
}

std::vector<SliderBar::Push> SliderBar::CheckMove(bool isLog, float multiple) {
  std::vector<Push> pushes;
  if (bar.empty()) return pushes;

  // Prefers the placed stop objects and falls back to the local x on the track when one is not
  // set.
  auto stop = [&](size_t i, float localX) {
    if (i < pointMove.size())
      if (engine::GameObject* p = pointMove[i].Get()) return p->transform().position().xy();
    return transform().TransformPoint({localX, 0, 0}).xy();
  };
  const engine::Vec2 begin = stop(0, BeginX()), end = stop(1, EndX());
  engine::Vec2 u = status == Status::End ? end - begin : begin - end;
  // Stops that coincide give no direction, so u becomes zero instead of being divided by a length
  // near zero.
  u = u.Length() < 1e-5f ? engine::Vec2{} : u.Normalized();

  float k = kPushForce * multiple;
  for (size_t i = 0; i < bar.size(); ++i) {
    Bar* b = bar[i].Get();
    if (!b) continue;
    const engine::Transform& t = b->transform();
    const float scaleX = t.lossyScale().x;
    const float w = scaleX * (i < sizeBar.size() ? sizeBar[i].x : kDefaultBarSize.x);
    // The bar's origin lies offset.x in from its near end. At scale 1, a length of 3 and an offset
    // of 1 put the centre at 1.5 - 1 = 0.5, so the box spans -1 to 2 along the bar.
    const engine::Vec2 centre = t.position().xy() + RightOf(t) * (w * 0.5f - offset.x * scaleX);
    const engine::Vec3 e = t.eulerAngles();
    float angle = e.z;
    const float y = Normalize360(e.y);
    // A half turn about y reverses the sense of z as seen in the plane, so z 30 casts a box at
    // -30. The one-degree margin absorbs rounding in the Euler angles.
    if (y > 179 && y < 181) angle = -angle;  // a mirrored bar
    for (const engine::RaycastHit2D& hit :
         engine::Physics2D::BoxCastAll(centre, {w, kPushThickness}, angle, u, kPushDistance)) {
      engine::Rigidbody2D* body = hit.rigidbody;
      if (!body) continue;
      engine::Vec2 force = u;
      // Lighter bodies keep the unit force u, untouched by k and therefore by `multiple`.
      if (body->mass() >= kLightMass) {
        const auto& material = hit.collider ? hit.collider->sharedMaterial() : nullptr;
        // No material counts as friction 1, below kRoughFriction, so such a body gets the ordinary
        // push.
        const float friction = material ? material->friction : 1.0f;
        // k lives outside both loops and compounds: with multiple 1 it is 5, then 500 from the
        // first rough body and 50000 from the second. Heavier bodies hit later, under later bars
        // too, get the raised value, so hit order matters.
        if (friction >= kRoughFriction) k *= kRoughFactor;  // stays raised for the rest of this test
        force = u * k;
      }
      body->AddForce(force);
      pushes.push_back({body, force});
      if (isLog)
        Logs::Log(Logs::Format("[SliderBar] {0} pushes {1} by ({2}, {3})", name(), body->gameObject()->name(),
                               force.x, force.y));
    }
  }
  return pushes;
}

}  // namespace game
