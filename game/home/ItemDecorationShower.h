#pragma once
// One skin in the rooms panel's sheet: its picture, a preview button, its coin price and, for skins sold
// for videos, a video button with the count watched.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/EventKey.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class RippleButton;

class ItemDecorationShower : public engine::Component {
 public:
  std::string canUse;  // the highlighted background
  engine::Handle<engine::Image> icon;
  engine::Handle<engine::Image> bg;
  engine::Handle<RippleButton> btnPreview;
  engine::Handle<engine::Text> txtCoin;
  engine::Handle<RippleButton> btnCoin;
  engine::Handle<RippleButton> btnVideo;
  engine::Handle<engine::Text> txtVideo;
  engine::Handle<engine::GameObject> orText;
  std::function<void()> whenFinish;
  // Asks for a video for this skin; the rooms panel holds what is pending.
  std::function<void(int room, int slot, int skin)> askVideo;
  int roomId = -1, decoId = -1, skinId = -1;

  void Setting(int roomId, int decoID, int skinID, std::function<void()> actionWhenFinish);
  void PreviewIcon(int roomID, int decoID, int skinID);
  // False when nothing was bought (too few coins, or the slot already has a skin).
  bool BuyItem(int roomID, int decoID, int skinID, int cost);
  void WatchItem(int roomID, int decoID, int skinID);
  void ShowCount(int watched, int cost);
  bool highlighted() const { return highlighted_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void UpdateUISelected(const EventKey::UpdateDecoration& e);
  void Highlight(bool on);
  std::string plainBg_;
  bool highlighted_ = false;
};

}  // namespace game
