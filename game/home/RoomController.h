#pragma once
// One room of the home: its slots, its lock and its background. Rebuilt from the saved choices every
// time it is switched on.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/EventKey.h"

namespace engine {
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace game {

class DecorationController;
class GuestController;

struct ListPointMove {
  std::vector<engine::Vec3> Position;
};

class RoomController : public engine::Component {
 public:
  int identity = 0;
  std::vector<engine::Handle<DecorationController>> decorations;  // found among the children when empty
  std::vector<engine::Handle<GuestController>> guests;      // found among the children when empty
  std::vector<ListPointMove> pathCanMove;
  engine::Handle<engine::SpriteRenderer> bg;
  engine::Handle<engine::TextMesh> lockAtLevel;
  engine::Handle<engine::GameObject> lockIcon;
  bool defaulMaterial = false;  // grey-scale off
  bool lockMaterial = true;     // grey-scale on
  float timeAnim = 0.5f;

  static int UnlockLevel(int room) { return 40 * room; }
  bool IsLocked() const;
  DecorationController* Decoration(int slot) const;

  void LockRoom(bool isLock);
  void UpdateAllFacilities();
  void UpdateFacility(const EventKey::UpdateDecoration& e);
  void UpdateGuest();
  void StopGuests();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnFocus(const EventKey::FocusDecoToCamera&) { UpdateAllFacilities(); }
  bool listening_ = false;
};

}  // namespace game
