/*
 * Gives level characters their common life cycle, their search for a target on both sides, their
 * death effects and their part of the level record. Enabling a character resets it and subscribes
 * it to events; it then updates its attack, move and hitbox components only after the
 * load-finished event, and until it dies or the game ends. A search collects candidates from two
 * side points into one shared hit list, picks one and tells both the old and the new target.
 * Saving and loading match the colliders by their position in the list, so its order is part of
 * the record format.
 */
#include "game/characters/CharacterBase.h"

#include "game/presentation/FeedbackFx.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Pool.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/CharacterHitbox.h"
#include "game/characters/CharacterMove.h"
#include "game/core/AudioClipDefine.h"
#include "game/core/EventDispatcher.h"
#include "game/core/SoundManager.h"
#include "game/level/JsonDefined.h"
#include "game/level/LevelLayers.h"

namespace game {

namespace {

// World units. Also the length of a search on a side where no wall is hit.
constexpr float kWallSearch = 10.0f;
constexpr int kReachRecheck = 30;  // searches

// Offset plus radius or size of one collider; other shapes write nothing more.
void SaveShape(JsonRecord& out, const engine::Collider2D* c) {
  out[JsonDefined::Offset] = ObjectInGame::SaveSizeData(c->offset());
  if (auto* circle = dynamic_cast<const engine::CircleCollider2D*>(c)) {
    out[JsonDefined::Radius] = ObjectInGame::NumberText(circle->radius());
  } else if (auto* box = dynamic_cast<const engine::BoxCollider2D*>(c)) {
    out[JsonDefined::Size] = ObjectInGame::SaveSizeData(box->size());
  } else if (auto* capsule = dynamic_cast<const engine::CapsuleCollider2D*>(c)) {
    out[JsonDefined::Size] = ObjectInGame::SaveSizeData(capsule->size());
  }
}

// The ground collider takes its offset whatever its shape; the colliders switched off at death only as a
// circle, box or capsule.
void LoadShape(engine::Collider2D* c, const JsonRecord& data, bool anyShapeOffset) {
  if (anyShapeOffset) c->SetOffset(ObjectInGame::LoadSizeData(ObjectInGame::Get(data, JsonDefined::Offset)));
  if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(c)) {
    c->SetOffset(ObjectInGame::LoadSizeData(ObjectInGame::Get(data, JsonDefined::Offset)));
    circle->SetRadius(ObjectInGame::GetFloat(data, JsonDefined::Radius));
  } else if (auto* box = dynamic_cast<engine::BoxCollider2D*>(c)) {
    c->SetOffset(ObjectInGame::LoadSizeData(ObjectInGame::Get(data, JsonDefined::Offset)));
    box->SetSize(ObjectInGame::LoadSizeData(ObjectInGame::Get(data, JsonDefined::Size)));
  } else if (auto* capsule = dynamic_cast<engine::CapsuleCollider2D*>(c)) {
    c->SetOffset(ObjectInGame::LoadSizeData(ObjectInGame::Get(data, JsonDefined::Offset)));
    capsule->SetSize(ObjectInGame::LoadSizeData(ObjectInGame::Get(data, JsonDefined::Size)));
  }
}

// A record without the transform leaves the collider's object where the template put it (reading it
// as zeros would shrink the object to nothing).
void ApplyTrans(engine::Collider2D* c, const JsonRecord& trans) {
  if (trans.is_object()) ObjectInGame::LoadJsonTrans(c->gameObject()->transform(), trans);
}

// Accepts null, so the result of an empty handle can be passed straight in.
IObjectTarget* TargetOf(engine::GameObject* go) { return go ? go->GetComponent<IObjectTarget>() : nullptr; }

}  // namespace

// ---- lifecycle ----

void CharacterBase::OnEnable() {
  // Runs on each enable, so a character switched off and on again is alive once more, but stands
  // still until another load-finished event or a direct UnlockCharacter call.
  Initialize();
  // Keeps a repeated enable from registering the listeners twice, which would handle each event
  // twice.
  if (!subscribed_) {
    auto& d = EventDispatcher::Instance();
    d.AddListener<EventKey::EndGame>(this, &CharacterBase::OnEndGame);
    d.AddListener<EventKey::LoadGameFinished>(this, &CharacterBase::UnlockCharacter);
    subscribed_ = true;
  }
}

void CharacterBase::OnDisable() {
  if (!subscribed_) return;
  auto& d = EventDispatcher::Instance();
  d.RemoveListener<EventKey::EndGame>(this, &CharacterBase::OnEndGame);
  d.RemoveListener<EventKey::LoadGameFinished>(this, &CharacterBase::UnlockCharacter);
  subscribed_ = false;
}

void CharacterBase::Update() {
  // Compares with the last state shown instead of hooking the death itself, so the effect plays
  // once however isDead came to be set. It stands outside the check below, so a death after the
  // end of the game is shown too. A revived character clears the mark on its next update and can
  // show another death.
  if (isDead != deathShown_) {
    deathShown_ = isDead;
    if (isDead) FeedbackFx::Killed(*this);
  }
  if (isInitialized && !isFinishGame && !isDead && isLoadGameFinished) Updating();
}

void CharacterBase::Initialize() {
  if (CharacterAttack* a = Attack()) a->Initialize();
  if (CharacterMove* m = Move()) m->Initialize();
  if (CharacterHitbox* h = Hitbox()) h->Initialize();
  isDead = false;
  isInitialized = true;
  isFinishGame = false;
  isLoadGameFinished = false;
}

void CharacterBase::Destroy() {
  // Both flags change before the components are torn down, so code they call already sees a dead
  // character.
  isInitialized = false;
  isDead = true;
  if (CharacterAttack* a = Attack()) a->Destroy();
  if (CharacterMove* m = Move()) m->Destroy();
  if (CharacterHitbox* h = Hitbox()) h->Destroy();
}

void CharacterBase::Updating() {
  if (CharacterAttack* a = Attack()) a->Updating();
  if (CharacterMove* m = Move()) m->Updating();
  if (CharacterHitbox* h = Hitbox()) h->Updating();
}

void CharacterBase::EndGame(const EventKey::EndGame& /*result*/) { isFinishGame = true; }

void CharacterBase::UnlockCharacter() {
  isLoadGameFinished = true;
  // Drops a target found while the level was still loading, so that the first search starts
  // afresh.
  target.Reset();
}

engine::Transform* CharacterBase::GetTransform() { return &transform(); }

// Looks the component up on first use and keeps it in a handle, as Move and Hitbox do. A character
// without the component gets null and the lookup is repeated on the next call, so callers must
// check the result.
CharacterAttack* CharacterBase::Attack() {
  if (!characterAttack) characterAttack.Reset(gameObject()->GetComponent<CharacterAttack>());
  return characterAttack.Get();
}
CharacterMove* CharacterBase::Move() {
  if (!characterMove) characterMove.Reset(gameObject()->GetComponent<CharacterMove>());
  return characterMove.Get();
}
CharacterHitbox* CharacterBase::Hitbox() {
  if (!characterHitbox) characterHitbox.Reset(gameObject()->GetComponent<CharacterHitbox>());
  return characterHitbox.Get();
}

void CharacterBase::Report(Condition type, Interactive interactive) {
  EventDispatcher::Instance().Dispatch(EventKey::EffectToObject(type, interactive));
}

// ---- target search ----

engine::Transform* CharacterBase::Target() const {
  engine::GameObject* go = target.Get();
  return go ? &go->transform() : nullptr;
}

// The object's own right axis in world space. LookLeft turns the object 180 degrees about y, so
// this becomes (-1, 0); after LookRight it is (1, 0), given an unrotated parent.
engine::Vec2 CharacterBase::Facing() const {
  const engine::Vec3 r = transform().right();
  return {r.x, r.y};
}

// Casts twice: a box a tenth of the size finds the wall, then the full box looks for targets up to
// it. With boxSize.x = 2 and a wall distance of 4, the second cast travels 4 - 1 = 3, which brings
// the front edge of the box to 4 and not into the wall. Hits are appended to targethits, so the
// caller clears that list first.
void CharacterBase::SearchSide(engine::GameObject* from, engine::Vec2 dir) {
  if (!from) return;
  const engine::Vec3 p = from->transform().position();
  const engine::Vec2 origin{p.x, p.y};
  // The nearest hit comes first: the wall.
  engine::Physics2D::BoxCastNonAlloc(origin, {boxSize.x / 10, boxSize.y / 10}, 0, dir, castHits, kWallSearch,
                                     layerGround);
  // Copied out because the second cast reuses castHits.
  const engine::RaycastHit2D wall = castHits.empty() ? engine::RaycastHit2D{} : castHits.front();
  // A distance of 0 can mean a miss or a start already touching the wall; the collider tells them
  // apart. A miss becomes the full 10, while a touch stays 0 and ends the search below.
  const float w = (wall.distance <= 0 && !wall.collider) ? kWallSearch : wall.distance;
  const float length = w - boxSize.x / 2;
  // A wall nearer than half the box leaves nothing to search on this side.
  if (length <= 0) return;
  engine::Physics2D::BoxCastNonAlloc(origin, boxSize, 0, dir, castHits, length, layerFindTarget);
  for (const engine::RaycastHit2D& hit : castHits) {
    // The box starts inside the searcher's own body; a character never seeks itself.
    if (!hit.rigidbody || hit.rigidbody->gameObject() == gameObject()) continue;
    IObjectTarget* t = TargetOf(hit.rigidbody->gameObject());
    if (!t) continue;
    const ObjectType kind = t->GetObjectType();
    for (ObjectType wanted : targets)
      if (wanted == kind) {
        targethits.push_back(hit);
        // One match is enough: a type listed twice in targets must not add the same hit twice.
        break;
      }
  }
}

// Shared by all characters. When it is off, each search by a living character casts on both sides.
bool CharacterBase::reachTest = true;

// A side's casts can only keep a wanted object whose collider lies in the box swept over the longest
// search. One overlap of both sides' swept boxes finds every such collider; a side with none in its box
// keeps nothing, so its two casts are skipped (the answer is the same, and most searches see nothing).
void CharacterBase::InReach(engine::Vec2 dir, bool& right, bool& left) {
  // The caller passes both flags as true, and the early returns leave them so: when the boxes
  // cannot be worked out, both sides are cast. The boxes span the full 10 units and ignore walls,
  // so a side may be reported that the casts then find empty, but the reverse must not happen,
  // since a side reported empty is not searched at all.
  struct Side {
    engine::GameObject* from;
    engine::Vec2 dir;
    engine::Vec2 lo, hi;
  } sides[2] = {{pointRight.Get(), dir, {}, {}}, {pointLeft.Get(), {-dir.x, -dir.y}, {}, {}}};
  const float len = dir.Length();
  if (!(len > 1e-12f) || !std::isfinite(len)) return;  // the casts decide (and log) what to do
  // The cast's box never has a side under the engine's smallest extent; a little slack on top.
  constexpr float kSlack = 0.01f;
  const engine::Vec2 half{std::max(std::fabs(boxSize.x), engine::Collider2D::kMinExtent) / 2 + kSlack,
                          std::max(std::fabs(boxSize.y), engine::Collider2D::kMinExtent) / 2 + kSlack};
  // Starts inside out, so the first side's box replaces both corners.
  engine::Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  engine::Vec2 hi{-lo.x, -lo.y};
  bool any = false;
  for (Side& s : sides) {
    if (!s.from) continue;
    const engine::Vec3 p = s.from->transform().position();
    const engine::Vec2 o{p.x, p.y};
    // Dividing by the length makes the sweep 10 units long even if dir is not a unit vector. For a
    // start at (0, 0), dir (1, 0) and a box of 1 by 2, the half size is (0.51, 1.01) and the right
    // side's box runs from (-0.51, -1.01) to (10.51, 1.01).
    const engine::Vec2 e = o + s.dir * (kWallSearch / len);
    s.lo = {std::min(o.x, e.x) - half.x, std::min(o.y, e.y) - half.y};
    s.hi = {std::max(o.x, e.x) + half.x, std::max(o.y, e.y) + half.y};
    if (!std::isfinite(s.lo.x) || !std::isfinite(s.lo.y) || !std::isfinite(s.hi.x) || !std::isfinite(s.hi.y)) return;
    lo = {std::min(lo.x, s.lo.x), std::min(lo.y, s.lo.y)};
    hi = {std::max(hi.x, s.hi.x), std::max(hi.y, s.hi.y)};
    any = true;
  }
  // From here on the answer is no until a collider proves otherwise.
  right = left = false;
  if (!any) return;
  for (engine::Collider2D* c : engine::Physics2D::OverlapBoxAll((lo + hi) * 0.5f, hi - lo, 0, layerFindTarget)) {
    engine::Rigidbody2D* rb = c->attachedRigidbody();
    // The same test as for a cast's hits.
    if (!rb || rb->gameObject() == gameObject()) continue;
    IObjectTarget* t = TargetOf(rb->gameObject());
    if (!t || std::find(targets.begin(), targets.end(), t->GetObjectType()) == targets.end()) continue;
    // The overlap used one box around both sides, which also covers space belonging to one side or
    // to neither when the points differ in height. Each collider is therefore checked against each
    // side's own box; touching edges count as inside.
    const engine::Bounds2D b = c->bounds();
    for (int i = 0; i < 2; ++i) {
      const Side& s = sides[i];
      if (!s.from || b.max.x < s.lo.x || b.min.x > s.hi.x || b.max.y < s.lo.y || b.min.y > s.hi.y) continue;
      (i == 0 ? right : left) = true;
    }
    if (right && left) return;
  }
}

void CharacterBase::FindTarget(bool isPlayer, bool hasWeapon) {
  if (isDead) {
    target.Reset();
    return;
  }
  // SearchSide only appends, so hits of the previous search have to go first.
  targethits.clear();
  const engine::Vec2 dir = Facing();
  // The four casts see one world: bring it up to date once rather than before each (every sync walks
  // all bodies and colliders). Nothing between the casts moves anything.
  const bool autoSync = engine::Physics2D::autoSyncTransforms;
  if (autoSync) {
    engine::Physics2D::SyncTransforms();
    // The switch is global to the physics, so no return may be added between here and the line
    // that restores it. The saved value is put back because the caller may have had it off
    // already.
    engine::Physics2D::autoSyncTransforms = false;
  }
  // The reach test pays when nothing wanted is near, and costs about a cast when something is: once it
  // finds something, the next searches cast at once for a while before it looks again.
  bool right = true, left = true;
  // If a test finds something on search 1, searches 2 to 31 cast without testing and search 32
  // tests again. A test that finds nothing leaves the counter at 0, so the next search tests too.
  if (reachTest && reachCheckIn_ > 0) {
    --reachCheckIn_;
  } else if (reachTest) {
    InReach(dir, right, left);
    if (right || left) reachCheckIn_ = kReachRecheck;
  }
  if (right) SearchSide(pointRight.Get(), dir);
  if (left) SearchSide(pointLeft.Get(), {-dir.x, -dir.y});
  engine::Physics2D::autoSyncTransforms = autoSync;

  engine::GameObject* chosen = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const engine::RaycastHit2D& hit : targethits) {
    engine::GameObject* go = hit.rigidbody->gameObject();
    IObjectTarget* t = TargetOf(go);
    // A player without a weapon takes the first sword in the list whatever its distance: with an
    // enemy at 2 and a sword at 5 it goes for the sword, while an armed player goes for the enemy.
    if (isPlayer && !hasWeapon && t && t->GetObjectType() == ObjectType::Sword) {
      chosen = go;
      break;
    }
    // Strictly nearer, so at equal distances the earlier hit stays, and the side the character
    // faces was searched first.
    if (hit.distance < best) {
      chosen = go;
      best = hit.distance;
    }
  }

  // The old target is released before the new one is told. When the same object is chosen again it
  // must end up marked as targeted, which the reverse order would undo.
  if (IObjectTarget* old = TargetOf(target.Get())) old->ResetTarget();
  target.Reset(chosen);
  if (IObjectTarget* now = TargetOf(chosen)) now->HaveHadTarget(this);
}

// ---- death ----

void CharacterBase::RemoveCollider() {
  // The ground collider stays enabled and only changes layer; the listed colliders are switched
  // off entirely.
  if (engine::Collider2D* c = colliderWithGround.Get()) c->gameObject()->SetLayer(layerDead);
  for (auto& h : colliderNeedDeactive)
    if (engine::Collider2D* c = h.Get()) c->SetEnabled(false);
}

float CharacterBase::RoomAlong(engine::Vec2 from, engine::Vec2 dir, float limit) {
  const uint32_t stone = LevelLayers::MaskOf(LevelLayers::Ground) | LevelLayers::MaskOf(LevelLayers::Bar);
  const engine::RaycastHit2D hit = engine::Physics2D::Raycast(from, dir, limit, stone);
  // A result equal to limit means that nothing was hit within it, not that a wall stands there.
  return hit ? hit.distance : limit;
}

// How high a drawing of the given height can hop before its top meets stone. With a height of 1.5,
// a maxHop of 0.5 and a ceiling 1.8 above the feet, the ray hits at 1.75, room is 1.8 and the hop
// is 1.8 - 1.5 - 0.05 = 0.25. Under open sky the clamp gives the full 0.5. maxHop must not be
// negative, or the clamp's bounds would be reversed.
float CharacterBase::HopRoom(engine::Vec2 feet, float drawnHeight, float maxHop) {
  const float lift = 0.05f, margin = 0.05f;
  // The ray starts slightly above the feet so that it does not begin in the floor; the lift is
  // added back to measure from the feet.
  const float room = RoomAlong({feet.x, feet.y + lift}, {0, 1}, drawnHeight + maxHop + margin) + lift;
  return std::clamp(room - drawnHeight - margin, 0.0f, maxHop);
}

// Moves only the drawing, not the body. It works from the drawing's current place, so a second
// call could push it back again; call it once per death.
void CharacterBase::ClearDeathPoseOfWalls() {
  auto* skeleton = GetComponentInChildren<engine::SkeletonAnimation>();
  if (!skeleton) return;
  engine::Transform& drawn = skeleton->transform();
  const engine::Vec2 feet = drawn.position().xy();
  const engine::Vec2 mid{feet.x, feet.y + 0.25f};
  const engine::Vec2 front = Facing();
  const float margin = 0.05f;
  const float needBehind = kLyingReachBack + margin;
  const float behind = RoomAlong(mid, {-front.x, -front.y}, needBehind + kKnockBack);
  // Positive: forward, where the character faces.
  float shift = -std::min(kKnockBack, behind - needBehind);
  if (shift > 0) {
    const float ahead = RoomAlong(mid, front, kLyingReachFront + margin + shift);
    // A forward push may use only the space left in front: if 0.2 is wanted and 0.1 is free, it
    // moves 0.1. With none free the drawing stays where it is.
    shift = std::min(shift, std::max(0.0f, ahead - kLyingReachFront - margin));
  }
  if (shift == 0) return;
  // The drawing's local +x is where the character faces, whichever way it is turned.
  const engine::Vec3 p = drawn.localPosition();
  drawn.SetLocalPosition({p.x + shift, p.y, p.z});
}

void CharacterBase::SpawnGhost() {
  if (ghost.empty()) return;
  // The ghost is placed beside the character, under the same parent, so it does not move or get
  // switched off with the body.
  engine::GameObject* parent = transform().parent() ? transform().parent()->gameObject() : nullptr;
  engine::GameObject* g = engine::Pool::Spawn(ghost, transform().position(), {}, parent);
  if (!g) return;
  // Relative: it rises 1 unit from where it appeared, in half a second.
  engine::Tweens::MoveY(g->transform(), 1.0f, 0.5f).SetRelative();
}

void CharacterBase::LookLeft() { transform().SetLocalEulerAngles({0, 180, 0}); }
void CharacterBase::LookRight() { transform().SetLocalEulerAngles({0, 0, 0}); }

void CharacterBase::OnFreeze() {
  // The sound manager and the ice object are both optional; the character dies either way.
  if (SoundManager* s = SoundManager::Instance()) s->PlayAudioClip(AudioClipDefine::Freeze, PlaySoundType::Override);
  if (engine::GameObject* i = ice.Get()) i->SetActive(true);
  Die();
}

// ---- record ----

JsonRecord CharacterBase::ToJsonData() {
  JsonRecord out = ObjectInGame::ToJsonData();
  CharacterMove* m = Move();
  // A character without a move component writes all three flags as false.
  out[JsonDefined::CanJump] = FlagText(m && m->canJump);
  out[JsonDefined::CheckDown] = FlagText(m && m->checkDown);
  out[JsonDefined::OnlySmallJump] = FlagText(m && m->onlyJumpSmall);
  if (engine::Collider2D* c = colliderWithGround.Get()) {
    out[JsonDefined::TransformChild] = ToJsonTrans(c->gameObject()->transform());
    SaveShape(out, c);
  }
  JsonRecord list = JsonRecord::array();
  for (auto& h : colliderNeedDeactive) {
    // An empty slot still writes an empty object. Skipping it would shift the later entries, and
    // LoadData would give them to the wrong colliders.
    JsonRecord entry = JsonRecord::object();
    if (engine::Collider2D* c = h.Get()) {
      entry[JsonDefined::TransformChild] = ToJsonTrans(c->gameObject()->transform());
      SaveShape(entry, c);
    }
    list.push_back(std::move(entry));
  }
  out[JsonDefined::BoxCollider] = std::move(list);
  return out;
}

void CharacterBase::LoadData(const JsonRecord& data) {
  ObjectInGame::LoadData(data);
  if (CharacterMove* m = Move()) {
    m->canJump = GetFlag(data, JsonDefined::CanJump);
    m->checkDown = GetFlag(data, JsonDefined::CheckDown);
    m->onlyJumpSmall = GetFlag(data, JsonDefined::OnlySmallJump);
  }
  if (engine::Collider2D* c = colliderWithGround.Get()) {
    ApplyTrans(c, Get(data, JsonDefined::TransformChild));
    LoadShape(c, data, true);
  }
  const JsonRecord& list = Get(data, JsonDefined::BoxCollider);
  static const JsonRecord kEmpty = JsonRecord::object();
  for (size_t i = 0; i < colliderNeedDeactive.size(); ++i) {
    engine::Collider2D* c = colliderNeedDeactive[i].Get();
    if (!c) continue;
    // A list that is missing or too short yields the empty record for the remaining colliders, and
    // surplus entries are ignored. kEmpty is static, so the reference stays valid and nothing is
    // copied.
    const JsonRecord& entry = list.is_array() && i < list.size() ? list[i] : kEmpty;
    ApplyTrans(c, Get(entry, JsonDefined::TransformChild));
    LoadShape(c, entry, false);
  }
}

}  // namespace game
