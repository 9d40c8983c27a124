#pragma once
// The main menu: the play button with the level caption, the coin counter, the heart counter (a
// NormalLifeShower of its own), the sats header (a fetchBalance of its own), and the buttons to the other
// menus. A button whose menu has no template or panel yet is hidden, so the player never taps into
// nothing.
#include "engine/core/Object.h"
#include "engine/core/Timers.h"
#include "game/ui/Panel.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class RippleButton;
class NormalLifeShower;
class fetchBalance;

class HomePanel : public Panel {
 public:
  static constexpr float kHandDelay = 3.0f;  // real seconds before the hand shows anyway

  engine::Handle<RippleButton> settingButton;
  engine::Handle<RippleButton> startGameButton;
  engine::Handle<RippleButton> buttonShop;
  engine::Handle<RippleButton> buttonSelectLevel;
  engine::Handle<RippleButton> buttonRoomShop;
  engine::Handle<RippleButton> buttonRoomShopTutorial;
  engine::Handle<RippleButton> buttonCoinShop;
  engine::Handle<engine::Image> handPlay;
  engine::Handle<engine::GameObject> tutorialRooms;
  engine::Handle<engine::GameObject> newRoomTag;
  engine::Handle<engine::Text> levelText;
  engine::Handle<engine::Text> coinText;   // the coin counter at the top
  engine::Handle<engine::Text> heartText;  // the heart counter's count, written by its NormalLifeShower
  engine::Handle<engine::RectTransform> coinIcon;  // where shop coins fly to
  engine::TimerHandle handTween;

  void Show(const PanelData& data = {}, bool isDuplicated = false) override;
  // The home is the bottom of every way back: the back key leaves it as it is (no quit prompt).
  bool PhysicBackEnable() const override { return false; }
  bool OnBackKey() override { return true; }

  // "Level {n}": the frontier level's number, capped at the last level.
  static std::string LevelCaption();
  void StartGame();
  void ShowRooms();
  void RefreshCounters();

  // Found among the panel's children when it is created.
  NormalLifeShower* LifeShower() const { return lifeShower.Get(); }
  fetchBalance* SatsHeader() const { return satsHeader.Get(); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Hides the buttons whose target menu has no template.
  void HideDeadEnds();
  void OpenOnTop(const char* panelName);
  // The sats header's buttons: shown only while the account controller holds their panel.
  void HideSatsDeadEnds();
  engine::Handle<NormalLifeShower> lifeShower;
  engine::Handle<fetchBalance> satsHeader;
  int shownCoin = -1;
  int shownRevision = -1;  // the localization table the caption was written from
};

}  // namespace game
