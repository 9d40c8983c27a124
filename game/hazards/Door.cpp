#include "game/hazards/Door.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/hazards/ContactHazards.h"
#include "game/hazards/HazardRecord.h"
#include "game/level/JsonDefined.h"

namespace game {

// ---- door ----

void Door::Awake() {
  GetRef();
  if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider2D>();
  if (!sprRenderer) sprRenderer = GetComponent<engine::SpriteRenderer>();
  defaultGravityScale = rb2d ? rb2d->gravityScale() : 0.0f;
}

JsonRecord Door::ToJsonData() {
  JsonRecord j = ObjectInGame::ToJsonData();
  j[JsonDefined::Size] = SaveSizeData(sizeDoor);
  if (auto* s = subObj.Get()) j[JsonDefined::SubObject] = s->ToJsonData();
  return j;
}

void Door::LoadData(const JsonRecord& data) {
  ObjectInGame::LoadData(data);
  Awake();
  sizeDoor = LoadSizeData(Get(data, JsonDefined::Size));
  if (auto* s = subObj.Get()) s->LoadData(HazardRecord::Object(data, JsonDefined::SubObject, "Door"));
  if (stillOpen)
    UpdateSize(sizeDoor);
  else
    UpdateSize({kHiddenWidth, sizeDoor.y});
}

void Door::UpdateSize(engine::Vec2 size) {
  if (auto* s = sprRenderer.Get()) s->size = size;
  if (auto* b = boxCollider.Get()) {
    b->SetSize(size);
    b->SetOffset(size * 0.5f);
  }
}

void Door::ActiveDoor() {
  if (sliding_) return;
  sliding_ = true;
  // The collider's own size first: a hidden door is narrower than its full size.
  engine::BoxCollider2D* b = boxCollider.Get();
  current_ = b ? b->size() : sizeDoor;
  target_ = {stillOpen ? 0.0f : sizeDoor.x, sizeDoor.y};
  Step();
}

// One slide step each fixed step: the speed holds whatever the frame rate, and a door worked while the
// game was paused moves once it runs again.
void Door::FixedUpdate() {
  if (sliding_) Step();
}

void Door::Step() {
  const float t = engine::Time::fixedDeltaTime();
  const engine::Vec2 target = target_;
  if (std::fabs(current_.x - target.x) <= 1e-6f) {
    sliding_ = false;
    // Physics keeps even a zero-wide box a sliver wide, and a sliver still stops walkers and sight.
    if (target.x <= 0)
      if (auto* b = boxCollider.Get()) b->SetEnabled(false);
    ActiveObject();
    return;
  }
  engine::Vec2 delta = target - current_;
  const float step = speedClose * t;
  // Physics keeps a collider a hair wider than zero, so our own value says when it has arrived.
  current_ = delta.Length() <= step ? target : current_ + delta.Normalized() * step;
  sizeDoor = current_;
  UpdateSize(sizeDoor);
}

void Door::SetGravityScale(float gravity) {
  if (rb2d) rb2d->SetGravityScale(gravity);
}

void Door::SetDefaultGravityScale() {
  if (rb2d) rb2d->SetGravityScale(defaultGravityScale);
}

// ---- controller ----

JsonRecord TriggerController::ToJsonData() {
  JsonRecord j = ObjectInGame::ToJsonData();
  if (auto* m = main.Get()) j[JsonDefined::MainObject] = m->ToJsonData();
  if (auto* t = trigger.Get()) j[JsonDefined::Trigger] = t->ToJsonData();
  return j;
}

void TriggerController::LoadData(const JsonRecord& data) {
  ObjectInGame::LoadData(data);
  if (auto* m = main.Get()) m->LoadData(HazardRecord::Object(data, JsonDefined::MainObject, "TriggerController"));
  if (auto* t = trigger.Get()) t->LoadData(HazardRecord::Object(data, JsonDefined::Trigger, "TriggerController"));
}

// ---- plates ----

void TriggerPlate::Awake() {
  if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider2D>();
  if (!anim) anim = GetComponentInChildren<engine::Animator>(true);
}

JsonRecord TriggerPlate::ToJsonData() {
  JsonRecord j = ObjectInGame::ToJsonData();
  if (auto* b = boxCollider.Get()) j[JsonDefined::BoxCollider] = SaveBoxData(b);
  return j;
}

void TriggerPlate::LoadData(const JsonRecord& data) {
  ObjectInGame::LoadData(data);
  Awake();
  if (!Get(data, JsonDefined::BoxCollider).is_null()) LoadBoxData(boxCollider.Get(), Get(data, JsonDefined::BoxCollider));
}

void TriggerPlate::Fire() {
  // Switching the collider off ends later contacts, but two bodies met in one step both arrive.
  if (fired_) return;
  fired_ = true;
  if (auto* b = boxCollider.Get()) b->SetEnabled(false);
  Work();
  if (auto* a = anim.Get()) a->Play("AnimTrigger");
}

void TriggerDoor::Start() {
  if (auto* d = door.Get()) d->SetGravityScale(0);
}
void TriggerDoor::Work() {
  if (auto* d = door.Get()) d->ActiveDoor();
}

void TriggerSpike::Start() {
  if (auto* s = spike.Get()) s->SetGravityScale(0);
}
void TriggerSpike::Work() {
  if (auto* s = spike.Get()) s->SetDefaultGravityScale();
}

}  // namespace game
