/*
 * Loads, saves and reacts for three level pieces. Wood and RedBrick store their box and sprite in
 * the same way, while SpinWood stores a hinge and a picture and nests the record of the Wood it
 * carries. In each class LoadData calls Awake first, so the component handles are filled before
 * the record is applied to them. Burning destroys a Wood after a delay, whereas a blast only
 * deactivates a RedBrick.
 */
#include "game/hazards/Wood.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Pool.h"
#include "game/core/Logs.h"
#include "game/hazards/HazardRecord.h"
#include "game/level/JsonDefined.h"
#include "game/level/SliderBar.h"

namespace game {

void Wood::Awake() {
  GetRef();
  if (!box) box = GetComponent<engine::BoxCollider2D>();
  if (!renderer) renderer = GetComponent<engine::SpriteRenderer>();
}

JsonRecord Wood::ToJsonData() {
  JsonRecord j = ObjectInGame::ToJsonData();
  if (auto* b = box.Get()) j[JsonDefined::BoxCollider] = SaveBoxData(b);
  JsonRecord spr = SaveSpriteRendererData(renderer.Get());
  // A null sprite record is left out; LoadData in turn leaves the picture as it is when the entry
  // is null.
  if (!spr.is_null()) j[JsonDefined::Sprite] = std::move(spr);
  return j;
}

void Wood::LoadData(const JsonRecord& data) {
  ObjectInGame::LoadData(data);
  Awake();
  if (!Get(data, JsonDefined::BoxCollider).is_null()) LoadBoxData(box.Get(), Get(data, JsonDefined::BoxCollider));
  if (!Get(data, JsonDefined::Sprite).is_null()) LoadSpriteRendererData(renderer.Get(), Get(data, JsonDefined::Sprite));
}

void Wood::OnBurn() {
  if (_particle.empty()) return;
  // The flames belong to the level, at the wood: they outlive the wood they burn.
  engine::Transform* level = transform().parent();
  // The effect and the wood are timed separately, each through a handle, since either may be gone
  // before its half second is up.
  engine::GameObject* fx =
      engine::Pool::Spawn(_particle, transform().position(), {}, level ? level->gameObject() : nullptr);
  if (fx) {
    if (auto* ps = fx->GetComponent<engine::ParticleSystem>()) ps->Play();
    engine::Handle<engine::GameObject> h(fx);
    engine::Tweens::DelayedCall(kBurnSeconds, [h] {
      if (engine::GameObject* g = h.Get()) engine::Pool::Recycle(g);
    }, false);
  }
  // A second burn shows flames again but keeps the first deadline: wood lit at 0 and again at 0.3
  // seconds still goes at 0.5.
  if (tweenDestroy.IsActive()) return;
  engine::Handle<engine::GameObject> self(gameObject());
  tweenDestroy = engine::Tweens::DelayedCall(kBurnSeconds, [self] {
    if (engine::GameObject* g = self.Get()) engine::Destroy(g);
  }, false);
  tweenDestroy.SetTarget(gameObject());
}

// ---- spinning wood ----

void SpinWood::Awake() {
  // Only the wood and the joint are searched for. The renderer has to be set beforehand; without
  // it, saving and loading skip the picture's transform and sorting.
  GetRef();
  if (!wood) wood = GetComponentInChildren<Wood>(true);
  if (!joint) joint = GetComponentInChildren<engine::HingeJoint2D>(true);
}

JsonRecord SpinWood::ToJsonData() {
  JsonRecord j = ObjectInGame::ToJsonData();
  if (auto* r = renderer.Get()) {
    j[JsonDefined::TransformChild] = ToJsonTrans(r->transform());
    j[JsonDefined::LayerName] = r->sortingLayerName;
    j[JsonDefined::OrderInLayer] = NumberText(r->sortingOrder);
  }
  if (auto* hj = joint.Get()) j[JsonDefined::Size] = SaveSizeData({hj->limits().min, hj->limits().max});
  if (auto* w = wood.Get()) j[JsonDefined::Data] = w->ToJsonData();
  return j;
}

void SpinWood::LoadData(const JsonRecord& data) {
  ObjectInGame::LoadData(data);
  Awake();
  if (auto* r = renderer.Get()) {
    LoadJsonTrans(r->transform(), Get(data, JsonDefined::TransformChild));
    // An empty layer name keeps the current layer, but the order below is overwritten on every
    // load.
    if (std::string layer = GetText(data, JsonDefined::LayerName); !layer.empty()) r->sortingLayerName = layer;
    r->sortingOrder = GetInt(data, JsonDefined::OrderInLayer);
  }
  if (auto* hj = joint.Get()) {
    engine::Vec2 lim = LoadSizeData(Get(data, JsonDefined::Size));
    // The lower limit must come first: a record with 30 and -45 is applied as -45 to 30.
    if (lim.x > lim.y) {
      Logs::LogWarning("[SpinWood] hinge limits reversed; swapped");
      std::swap(lim.x, lim.y);
    }
    hj->SetUseLimits(true);
    hj->SetLimits({lim.x, lim.y});
  }
  // The nested wood reads its own record, which SpinWood passes on without looking inside.
  if (auto* w = wood.Get()) w->LoadData(HazardRecord::Object(data, JsonDefined::Data, "SpinWood"));
}

// ---- red brick ----

void RedBrick::Awake() {
  GetRef();
  if (!box) box = GetComponent<engine::BoxCollider2D>();
  if (!renderer) renderer = GetComponent<engine::SpriteRenderer>();
}

JsonRecord RedBrick::ToJsonData() {
  JsonRecord j = ObjectInGame::ToJsonData();
  if (auto* b = box.Get()) j[JsonDefined::BoxCollider] = SaveBoxData(b);
  JsonRecord spr = SaveSpriteRendererData(renderer.Get());
  if (!spr.is_null()) j[JsonDefined::Sprite] = std::move(spr);
  return j;
}

void RedBrick::LoadData(const JsonRecord& data) {
  ObjectInGame::LoadData(data);
  Awake();
  if (!Get(data, JsonDefined::BoxCollider).is_null()) LoadBoxData(box.Get(), Get(data, JsonDefined::BoxCollider));
  if (!Get(data, JsonDefined::Sprite).is_null()) LoadSpriteRendererData(renderer.Get(), Get(data, JsonDefined::Sprite));
}

// The linked bar stays locked while the brick stands in its way; the blast frees it.
void RedBrick::OnExplosion(engine::Vec3) {
  // Only a standing brick reacts, so a further blast cannot unlock the bar again after the brick
  // is gone.
  if (!gameObject()->activeSelf()) return;
  if (auto* bar = sliderBar.Get()) bar->Lock(false);
  gameObject()->SetActive(false);
}

}  // namespace game
