#pragma once
// The home's view: a column of rooms behind the menu. It recentres on the newest unlocked room when the
// home opens, and while the rooms panel is open it pans with one pointer, pinches with two and zooms with
// the mouse wheel, inside limits that keep the rooms in view.
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/EventKey.h"

namespace game {

class RoomController;
class PetLoader;

enum class TouchTypeRoom { None = 0, Move = 1, Scale = 2 };

class RoomManager : public engine::Component {
 public:
  // Shared by the home and the rooms panel.
  static TouchTypeRoom touchTypeRoom() { return touchType_; }
  static bool OnShop() { return onShop_; }
  static void SetOnShop(bool on) { onShop_ = on; }
  static bool IsLockOnOneDecoration() { return isLock_; }
  static void SetIsLockOnOneDecoration(bool lock) { isLock_ = lock; }
  static void ResetShared();
  static RoomManager* Existing();

  std::vector<engine::Handle<RoomController>> rooms;  // room 0 first; found among the children when empty
  std::vector<engine::Handle<engine::GameObject>> otherObject;
  engine::Handle<engine::GameObject> handPlay;
  engine::Vec3 initposition{0, 1.5f, 0};
  float initScale = 1;
  engine::Vec2 scaleLimit{1, 2.8f};
  engine::Vec2 positionLimit{12, -2};
  engine::Vec2 sizeCamera{6, 10.67f};
  engine::Vec2 sizeRoom{6.2f, 8};
  engine::Vec2 lastTouch;
  float lastDistance = -1;
  int fingerId = -1;
  engine::Vec2 positionCanMove;
  int aimRoom = -1;
  float wheelStep = 0.1f;  // scale change per wheel notch
  static constexpr const char* kHomePetTemplate = "Prefabs/Home/HomePet";
  engine::Handle<PetLoader> homePet;  // the pet view over the home

  // The room the home centres on: the newest unlocked one that exists.
  int lastRoomAim() const;
  float currentScale() const;
  bool switchedOn() const { return on_; }

  void BackToInit(bool isLock);
  void FocusToDeco(const EventKey::FocusDecoToCamera& e);
  void AimRoom(const EventKey::ShowDecorationOnShop& e);
  // Clamped to the scale limits; answers the relative change (new - old) / old.
  float SetScale(float s);
  void SetPosition(float x, float y);
  RoomController* Room(int index) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SwitchOn();
  void SwitchOff();
  void OnOpenHome() { SwitchOn(); }
  void OnStartNewLevel() { SwitchOff(); }
  void OnBackRoom(const EventKey::BackRoom& e) { BackToInit(e.IsLock); }
  void KillMoves();
  void ZoomAbout(float newScale, engine::Vec2 pivot);
  void ShowHand(bool shown);

  bool on_ = false;
  std::set<int> ignoredFingers_;  // presses that began on the interface
  static TouchTypeRoom touchType_;
  static bool onShop_;
  static bool isLock_;
};

}  // namespace game
