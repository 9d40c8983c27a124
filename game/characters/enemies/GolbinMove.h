#pragma once
// The goblin's walk. Without updateCheck it keeps its first target until it loses it; with it ("udc" 1)
// it searches again every frame. A meeting stops it for good unless it kills (only a kill re-enables it).
#include "game/characters/CharacterMove.h"

namespace game {

class GolbinBase;

class GolbinMove : public CharacterMove {
 public:
  bool updateCheck = false;  // "udc"
  bool wasMove = false;      // it has had a target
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
  GolbinBase* Golbin();
  engine::Handle<GolbinBase> golbinBase;
};

}  // namespace game
