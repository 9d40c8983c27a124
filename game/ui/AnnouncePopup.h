#pragma once
// Announces a hero skin or pet skin the player has just received, with an equip button. The skin is
// already owned when this shows: closing it loses nothing. The picture is the skin's portrait, breathing
// gently (the menus draw no rigs).
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/Object.h"
#include "game/ui/HeroPanel.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class NoInternetPanel;
class RippleButton;

class AnnouncePopup : public HeroPanel {
 public:
  // (hero or pet id, skin id, true for a hero)
  using Gift = std::tuple<int, int, bool>;

  static constexpr float kBreath = 1.04f;      // the picture's idle: 4 % scale
  static constexpr float kBreathTime = 0.75f;  // seconds each way

  engine::Handle<engine::Text> title;
  engine::Handle<engine::Text> description;
  engine::Handle<engine::Text> announce;
  engine::Handle<engine::Image> imgVideo;
  engine::Handle<engine::Image> graphic;
  engine::Handle<RippleButton> btnEquip;
  engine::Handle<RippleButton> btnClose;
  engine::Handle<NoInternetPanel> noInternet;
  engine::Handle<engine::GameObject> txtEquip;
  engine::Handle<engine::GameObject> txtInternet;
  std::function<void()> actionWhenFinish;
  int idMain = -1;
  int idSkin = -1;
  bool isHero = false;

  void InitData(const std::optional<Gift>& gift, std::function<void()> action);
  void Equip();
  void Hide(const PanelData& data = {}) override;
  // Hides through the panel manager when in front, so the stack forgets it too.
  void Close();

  void Awake() override;

  // Shows the popup over the current panel for a gift (the gift actions' hook). With no template the
  // manager logs and the completion is not run.
  static void ShowAnnounceGift(const Gift& gift, std::function<void()> action);
  // Plugs the gift actions' two popup hooks into this popup and the panel manager's immunity notice.
  static void ConnectGiftHooks();

 private:
  void ShowPicture(const std::string& sprite);
};

}  // namespace game
