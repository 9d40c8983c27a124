#pragma once
// Walking along the facing, turning towards a point, the stuck-then-push rule and the free-fall test.
// A character stuck for more than timeWait seconds while walking gets a push: a jump (4, from the third
// jump on 10 unless onlyJumpSmall) when canJump, else a push down (-4) when checkDown.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class CharacterBase;

class CharacterMove : public engine::Component {
 public:
  static constexpr float kSmallJump = 4.0f;
  static constexpr float kHighJump = 10.0f;
  static constexpr float kPushDown = -4.0f;
  static constexpr float kStillDistance = 0.001f;

  float timeWait = 0.15f;
  float moveSpeed = 0;  // template
  float speedDrop = 0;  // template
  engine::Vec2 lastPos{0, 0};
  float countMove = 0;
  bool canJump = true;       // "cjp"
  bool checkDown = false;    // "ckd"
  bool onlyJumpSmall = false;  // "ojs"
  int countJump = 0;         // never reset while the character lives

  virtual void PushUp();
  virtual void MoveFront();
  virtual void StopMove();
  virtual void Initialize() = 0;
  virtual void Destroy() = 0;
  virtual void Updating() = 0;

  void MoveToTarget();
  void LookTarget(engine::Vec3 targetPoint);
  void ResetCount() { countMove = timeWait; }
  bool IsFreeDrop();

  bool CanJump() const { return canJump; }
  void SetCanJump(bool v) { canJump = v; }
  bool CheckDown() const { return checkDown; }
  void SetCheckDown(bool v) { checkDown = v; }
  bool OnlyJumpSmall() const { return onlyJumpSmall; }
  void SetOnlyJumpSmall(bool v) { onlyJumpSmall = v; }
  engine::Rigidbody2D* MyRigi();
  CharacterBase* Base();

 private:
  engine::Handle<CharacterBase> characterBase;
  engine::Handle<engine::Rigidbody2D> myRigi;
};

}  // namespace game
