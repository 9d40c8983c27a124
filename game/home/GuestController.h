#pragma once
// A guest of the home: one of the player's hero skins walking back and forth along a path of its room,
// stopping now and then for a breathing squash. Each action picks the next when it ends, for as long as
// the guest is shown; the room deals its skin and path.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"

namespace game {

class GuestAnimController;

class GuestController : public engine::Component {
 public:
  static constexpr float kSpeed = 2.0f;       // units per second along the path
  static constexpr float kMinDelay = 0.5f;    // before each action starts
  static constexpr float kMaxDelay = 1.0f;
  static constexpr float kSquashStep = 0.5f;  // seconds per breathing pose

  engine::Handle<GuestAnimController> anim;  // found among the children when unset
  engine::Handle<engine::GameObject> main;   // scaled and flipped; the first child when unset
  engine::Vec3 startScale{1, 1, 1};
  std::vector<engine::Vec3> paths;           // room-local points
  int currentIndex = 0;
  bool isIncrease = false;
  engine::Sequence s;                        // the running action

  GuestController* SetSkin(int idHero, int idSkin);
  GuestController* SetPath(std::vector<engine::Vec3> newPaths);
  // Starts the loop afresh from a random point of the path; a loop already running is stopped first.
  void StartAction();
  void StopAction();
  // A walk from currentIndex to the point `target`, through every point between; then the loop goes on.
  void RunTo(int target);
  bool acting() const { return acting_; }
  bool facingRight() const;

  void Awake() override;
  void OnDisable() override { StopAction(); }

 private:
  void NextAction();
  void Idle();
  void Run();
  void Face(bool right);
  engine::Transform* Main();
  bool acting_ = false;
  bool awake_ = false;
};

}  // namespace game
