/*
 * Runs a two-ended portal as a chain of tweens. A TeleportMove end forwards its trigger events to
 * the Portal above it, whose Enter filters by tag, records the body in objectJustChange and hands
 * it to Move. Move freezes the body, shrinks it, places it at the farther end and restores it.
 * Leave, or the check that closes Move, then calls Forget; while a body is still listed, Enter
 * refuses it.
 */
#include "game/hazards/Portal.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/Logs.h"
#include "game/hazards/HazardRecord.h"
#include "game/level/GameTag.h"
#include "game/level/JsonDefined.h"

namespace game {

// ---- end ----

JsonRecord TeleportMove::ToJsonData() {
  JsonRecord j = ObjectInGame::ToJsonData();
  // A travelling end is written where it starts, not wherever its journey has carried it.
  if (isActiceMove) j[JsonDefined::Position] = SaveVector3({startPosition.x, startPosition.y, transform().position().z});
  j[JsonDefined::TimeMove] = NumberText(duration);
  j[JsonDefined::IsRight] = FlagText(isActiceMove);
  j[JsonDefined::DistanceMove] = SaveSizeData(endPosition);
  return j;
}

void TeleportMove::LoadData(const JsonRecord& data) {
  ObjectInGame::LoadData(data);
  duration = GetFloat(data, JsonDefined::TimeMove);
  isActiceMove = GetFlag(data, JsonDefined::IsRight);
  endPosition = LoadSizeData(Get(data, JsonDefined::DistanceMove));
  // The negated test also catches a NaN duration, which duration <= 0 would let through.
  if (isActiceMove && !(duration > 0)) {
    Logs::LogWarning("[Portal] a travelling end with \"tim\" " + std::to_string(duration) + "; it stays still");
    isActiceMove = false;
  }
  engine::Vec3 p = transform().position();
  startPosition = {p.x, p.y};
  loaded_ = true;
}

void TeleportMove::Start() {
  // A loaded end keeps the start its record gave (reading it back through the parent may round it).
  if (!loaded_) {
    engine::Vec3 p = transform().position();
    startPosition = {p.x, p.y};
  }
  if (!isActiceMove) return;
  engine::Transform& tr = transform();
  // The duration covers one leg: with 2 seconds, the end reaches endPosition at 2 and is back at
  // its start at 4.
  move_ = engine::Tweens::Move(tr, {endPosition.x, endPosition.y, 0}, duration)
              .SetEase(engine::Ease::Linear)
              .SetLoops(-1, engine::LoopType::Yoyo);
}

static Portal* OwnerOf(const TeleportMove* end) { return end->GetComponentInParent<Portal>(); }

void TeleportMove::OnTriggerEnter2D(engine::Collider2D* other) {
  if (Portal* p = OwnerOf(this)) p->Enter(other);
}
void TeleportMove::OnTriggerExit2D(engine::Collider2D* other) {
  if (Portal* p = OwnerOf(this)) p->Leave(other);
}

bool TeleportMove::Holds(const engine::Rigidbody2D* body) const {
  if (!body) return false;
  // Tries the collider pairs until one touches. The attachedRigidbody test drops colliders that
  // sit under the body's object but belong to another body.
  for (engine::Collider2D* mine : GetComponentsInChildren<engine::Collider2D>())
    for (engine::Collider2D* theirs : body->gameObject()->GetComponentsInChildren<engine::Collider2D>())
      if (theirs->attachedRigidbody() == body && mine->IsTouching(theirs)) return true;
  return false;
}

// ---- portal ----

std::string Portal::EndKey(int end) { return JsonDefined::Portal + std::to_string(end); }

// LoadData calls this too, so an end that is already set is kept and only an empty handle is
// filled, in the order the children are found. It also empties the transit list.
void Portal::Awake() {
  tagTarget = {GameTag::Player, GameTag::Bug, GameTag::Golbin, GameTag::GolbinArcher, GameTag::Sword};
  objectJustChange.clear();
  auto ends = GetComponentsInChildren<TeleportMove>(true);
  if (!Portal1 && ends.size() > 0) Portal1 = ends[0];
  if (!Portal2 && ends.size() > 1) Portal2 = ends[1];
}

JsonRecord Portal::ToJsonData() {
  JsonRecord j = ObjectInGame::ToJsonData();
  if (auto* a = Portal1.Get()) j[EndKey(1)] = a->ToJsonData();
  if (auto* b = Portal2.Get()) j[EndKey(2)] = b->ToJsonData();
  j[JsonDefined::TimeScaleIn] = NumberText(timeScaleIn);
  j[JsonDefined::TimeScaleOut] = NumberText(timeScaleOut);
  j[JsonDefined::TimeWait] = NumberText(timeWait);
  return j;
}

void Portal::LoadData(const JsonRecord& data) {
  ObjectInGame::LoadData(data);
  Awake();
  if (auto* a = Portal1.Get()) a->LoadData(HazardRecord::Object(data, EndKey(1), "Portal"));
  if (auto* b = Portal2.Get()) b->LoadData(HazardRecord::Object(data, EndKey(2), "Portal"));
  timeScaleIn = HazardRecord::Seconds(data, JsonDefined::TimeScaleIn, timeScaleIn, "Portal");
  timeScaleOut = HazardRecord::Seconds(data, JsonDefined::TimeScaleOut, timeScaleOut, "Portal");
  timeWait = HazardRecord::Seconds(data, JsonDefined::TimeWait, timeWait, "Portal");
}

// A dead handle yields null and would match a null body, so callers rule out null first.
bool Portal::InTransit(const engine::Rigidbody2D* body) const {
  return std::any_of(objectJustChange.begin(), objectJustChange.end(),
                     [body](const auto& h) { return h.Get() == body; });
}

void Portal::Enter(engine::Collider2D* other) {
  engine::Rigidbody2D* body = other ? other->attachedRigidbody() : nullptr;
  if (!body || InTransit(body)) return;
  const std::string& tag = body->gameObject()->tag();
  if (std::find(tagTarget.begin(), tagTarget.end(), tag) == tagTarget.end()) return;
  // Recorded before the move starts: when a character has two colliders, the second entry finds it
  // in transit and does not start a second move.
  objectJustChange.emplace_back(body);
  Move(body);
}

void Portal::Leave(engine::Collider2D* other) {
  engine::Rigidbody2D* body = other ? other->attachedRigidbody() : nullptr;
  // Move makes the body Static, so exits caused by shrinking or by the jump are ignored here. An
  // exit after its type is restored starts the countdown to Forget.
  if (!body || !InTransit(body) || body->bodyType() == engine::RigidbodyType2D::Static) return;
  engine::Handle<engine::Rigidbody2D> h(body);
  engine::Handle<Portal> self(this);
  engine::Tweens::DelayedCall(kLeaveSeconds, [self, h] {
    if (Portal* p = self.Get()) p->Forget(h.Get());
  }, true).SetTarget(gameObject());
}

void Portal::Forget(engine::Rigidbody2D* body) {
  if (!body) return;
  // Entries whose body has been destroyed are swept out along with the requested one.
  objectJustChange.erase(std::remove_if(objectJustChange.begin(), objectJustChange.end(),
                                        [body](const auto& h) { return !h.Get() || h.Get() == body; }),
                         objectJustChange.end());
}

void Portal::Move(engine::Rigidbody2D* body) {
  TeleportMove* a = Portal1.Get();
  TeleportMove* b = Portal2.Get();
  if (!a || !b) return;
  engine::Transform& tr = body->gameObject()->transform();
  engine::Vec3 pos = tr.position();
  // The destination is the end farther from the body, whichever end reported the entry. At 1 unit
  // from Portal1 and 9 from Portal2 it goes to Portal2; a tie goes to Portal1.
  const float d1 = engine::Vec3::Distance(pos, a->transform().position());
  const float d2 = engine::Vec3::Distance(pos, b->transform().position());
  engine::Handle<TeleportMove> far(d1 < d2 ? b : a);
  // Saved before anything changes, because the last steps give back exactly this type and scale.
  const engine::RigidbodyType2D type = body->bodyType();
  const engine::Vec3 scale = tr.localScale();
  body->SetVelocity({});
  body->SetBodyType(engine::RigidbodyType2D::Static);
  engine::Handle<engine::Rigidbody2D> h(body);
  engine::Handle<Portal> self(this);
  // Copied so that the later steps need not read the portal, which may be gone by then. With the
  // defaults the body shrinks for 2 seconds, stays hidden for 1, grows for 2 and is released at 5;
  // the check below follows at 5.5.
  const float in = timeScaleIn, wait = timeWait, out = timeScaleOut;
  engine::Tweens::Scale(tr, engine::Vec3{0, 0, scale.z}, in).OnComplete([=] {
    engine::Rigidbody2D* rb = h.Get();
    TeleportMove* end = far.Get();
    if (!rb || !end) return;
    engine::Transform& t = rb->gameObject()->transform();
    // Read only now, when the shrink is over, so a travelling end is met where it currently is;
    // the body keeps its own z.
    engine::Vec3 e = end->transform().position();
    t.SetPosition({e.x, e.y, t.position().z});
    engine::Tweens::Scale(t, scale, out).SetDelay(wait).OnComplete([=] {
      engine::Rigidbody2D* r = h.Get();
      if (!r) return;
      r->SetBodyType(type);
      // Put down where neither end holds it (its end moved away while it was hidden): no exit will come,
      // so it leaves transit on its own.
      engine::Tweens::DelayedCall(kLeaveSeconds, [=] {
        Portal* p = self.Get();
        engine::Rigidbody2D* rr = h.Get();
        if (!p || !rr) return;
        TeleportMove* e1 = p->Portal1.Get();
        TeleportMove* e2 = p->Portal2.Get();
        if (!(e1 && e1->Holds(rr)) && !(e2 && e2->Holds(rr))) p->Forget(rr);
      }, true);
    });
  });
}

}  // namespace game
