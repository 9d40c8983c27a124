#pragma once
// The bug's walk: like the goblin's, but a bug never walks again once a meeting has stopped it.
#include "game/characters/CharacterMove.h"

namespace game {

class BugBase;

class BugMove : public CharacterMove {
 public:
  bool updateCheck = false;  // "udc"
  bool enableMove = true;

  void MoveFront() override;
  void StopMove() override;
  void Initialize() override { enableMove = true; }
  void Destroy() override {}
  void Updating() override;

  bool UpdateCheck() const { return updateCheck; }
  void SetUpdateCheck(bool v) { updateCheck = v; }
  bool EnableMove() const { return enableMove; }
  void SetEnableMove(bool v) { enableMove = v; }

 private:
  BugBase* Bug();
  engine::Handle<BugBase> bugBase;
};

}  // namespace game
