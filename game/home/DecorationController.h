#pragma once
// One decoration slot of a room: a black silhouette until the player picks one of its skins, with a
// lock and the level that opens it, a "new" badge on the slot opened last, and a sparkle when a skin
// lands. A tap on it opens the rooms panel on this slot.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace game {

class RoomController;
class DecorationInfo;
struct DataDecoration;

class DecorationController : public engine::Component {
 public:
  engine::Handle<engine::GameObject> par;  // the sparkle
  std::string canBuy;                      // button pictures: open, locked
  std::string def;
  engine::Handle<engine::GameObject> lockEy;
  engine::Handle<engine::TextMesh> txtBuy;
  engine::Handle<engine::TextMesh> txtCondition;
  engine::Handle<engine::SpriteRenderer> renderer;
  int identityDecoration = 0;
  engine::Handle<engine::SpriteRenderer> btnBuy;
  engine::Handle<engine::GameObject> newTag;
  int lastItemId = -1;
  float tapSlop = 10;  // pixels: a release further than this from its press is a pan

  static int UnlockLevel(int room, int slot) { return 40 * room + 5 * slot + 5; }
  RoomController* room();
  int RoomId();
  bool IsLocked();

  void UpdateFacility(const DecorationInfo* decoResource, const DataDecoration* data, bool updateForDemo,
                      bool demoToTest);
  // The press/release path of a tap, also used by tests that aim at the slot.
  void OnPointerUp(const engine::PointerEvent& e) override;
  void Tap(engine::Vec2 screen, engine::Vec2 pressScreen);

 private:
  void PlaySparkle();
  engine::Handle<RoomController> room_;
};

}  // namespace game
