#pragma once
// The walk shared by the goblin and the bug: walking plays the move clip, and a meeting's stop is for
// good (only the goblin's kill lets it walk again). Each kind decides in Updating how it keeps or renews
// its target ("udc": updateCheck searches again every frame).
#include "engine/core/Object.h"
#include "game/characters/CharacterMove.h"

namespace game {

class MeleeEnemyAnimation;

class WalkingEnemyMove : public CharacterMove {
 public:
  bool updateCheck = false;  // "udc"
  bool enableMove = true;

  void MoveFront() override;
  void StopMove() override;
  void Initialize() override { enableMove = true; }
  void Destroy() override {}

  bool UpdateCheck() const { return updateCheck; }
  void SetUpdateCheck(bool v) { updateCheck = v; }
  bool EnableMove() const { return enableMove; }
  void SetEnableMove(bool v) { enableMove = v; }

 protected:
  MeleeEnemyAnimation* Animation();
  // Walks to the target while walking is allowed; otherwise keeps the stuck counter from running.
  void FollowTarget();

 private:
  engine::Handle<MeleeEnemyAnimation> animation;
};

}  // namespace game
