#pragma once
// Base of every actor of a level (hero, princess, goblins, archers, bugs). The character's object also
// carries one CharacterAttack, one CharacterMove and one CharacterHitbox subclass and the body; each part
// finds the others once, by type, and keeps the reference.
//
// The per-frame step (Updating) runs only once the level is built (LoadGameFinished), while the character
// lives and the level has not ended for it. Record keys on top of the base ones: "cjp", "ckd", "ojs" (the
// move flags), "tsn"/"ofs"/"rdu"/"siz" for the ground collider and "bcd" (one entry per collider switched
// off at death).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/characters/CharacterType.h"
#include "game/core/Condition.h"
#include "game/core/EventKey.h"
#include "game/core/Interactive.h"
#include "game/level/IObjectTarget.h"
#include "game/level/ObjectInGame.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

class CharacterAttack;
class CharacterMove;
class CharacterHitbox;

class CharacterBase : public ObjectInGame, public IObjectTarget {
 public:
  // Template values.
  CharacterType type = CharacterType::Golbin;
  std::vector<ObjectType> targets;
  engine::Vec2 boxSize{1, 1};
  uint32_t layerFindTarget = 0;
  uint32_t layerGround = 0;
  engine::Handle<engine::GameObject> pointLeft;   // local left: origin of the backward search
  engine::Handle<engine::GameObject> pointRight;  // local right: origin of the forward search
  engine::Handle<engine::Collider2D> colliderWithGround;
  std::vector<engine::Handle<engine::Collider2D>> colliderNeedDeactive;
  engine::Handle<engine::GameObject> ice;  // optional overlay shown when frozen
  std::string ghost;                       // optional template spawned at death
  int layerDead = 0;

  // State.
  bool isInitialized = false;
  bool isFinishGame = false;
  bool isLoadGameFinished = false;
  bool isDead = false;
  engine::Handle<engine::GameObject> target;  // the current target's object
  std::vector<engine::RaycastHit2D> targethits;
  std::vector<engine::RaycastHit2D> castHits;  // reused buffer of the search's casts
  engine::Handle<CharacterBase> whoTarget;

  // Lifecycle.
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  virtual void Initialize();
  virtual void Destroy();
  virtual void Updating();
  virtual bool IsDead() { return isDead; }
  virtual void Die() = 0;
  virtual void DieMagma() { Die(); }
  virtual void LoseNormal() { Die(); }
  virtual void EndGame(const EventKey::EndGame& result);
  ObjectType GetObjectType() override = 0;
  void ResetTarget() override { whoTarget = nullptr; }
  engine::Transform* GetTransform() final;
  void HaveHadTarget(CharacterBase* c) final { whoTarget = c; }

  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;

  // Picks `target`: an unarmed player takes the first weapon in view, anyone else the nearest wanted
  // object between the walls ahead and behind.
  void FindTarget(bool isPlayer, bool hasWeapon);
  // Off: every search casts on both sides without testing first whether anything wanted is in reach.
  // The answers are the same either way (tests and benchmarks compare the two).
  static bool reachTest;
  engine::Transform* Target() const;

  void RemoveCollider();
  void SpawnGhost();

  // Presentation only: the drawn pose stays inside the room the character is in.
  // World distance from `from` along `dir` to the nearest stone or bar, at most `limit`.
  static float RoomAlong(engine::Vec2 from, engine::Vec2 dir, float limit);
  // A body lying down reaches about this far behind where it stood (it falls on its back).
  static constexpr float kLyingReachBack = 1.0f;
  static constexpr float kLyingReachFront = 0.25f;
  // How high a character drawn `drawnHeight` tall may hop from `feet`, at most `maxHop`, so that its
  // head stays under the ceiling or ledge above it.
  static float HopRoom(engine::Vec2 feet, float drawnHeight, float maxHop);
  // A body knocked down lands this far behind where it stood (so its killer does not stand in it),
  // where the room behind allows.
  static constexpr float kKnockBack = 0.6f;
  // Slides the drawing (never the body): back by the knock, then forward again as far as the lying pose
  // would reach into the wall behind.
  void ClearDeathPoseOfWalls();
  void LookLeft();
  void LookRight();
  // The local right axis in the world: where the character faces.
  engine::Vec2 Facing() const;

  // Reactions with no caller in the game; the hitboxes route hazards here.
  void OnFreeze();
  void OnBurn() { DieMagma(); }
  void OnExplosion() { Die(); }
  void OnHit() { Die(); }
  void OnPoison() { Die(); }
  void OnCollision() {}
  void OnClamp() { Die(); }

  CharacterAttack* Attack();
  CharacterMove* Move();
  CharacterHitbox* Hitbox();

  // Tells the level manager about a death, rescue or pick-up.
  static void Report(Condition type, Interactive interactive);

 protected:
  void UnlockCharacter();

 private:
  void OnEndGame(const EventKey::EndGame& e) { EndGame(e); }
  void SearchSide(engine::GameObject* from, engine::Vec2 dir);
  // Which sides' casts could keep anything at all.
  void InReach(engine::Vec2 dir, bool& right, bool& left);
  int reachCheckIn_ = 0;  // searches to go before the reach test runs again

  engine::Handle<CharacterAttack> characterAttack;
  engine::Handle<CharacterMove> characterMove;
  engine::Handle<CharacterHitbox> characterHitbox;
  bool subscribed_ = false;
  bool deathShown_ = false;  // the death's flash and stars were played
};

}  // namespace game
