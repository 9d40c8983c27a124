#pragma once
// The out-of-hearts popup: a rewarded video for one heart. The heart is credited the moment the video
// is reported watched; the thank-you body follows half a second later. Once thanked, the popup keeps
// that body for the rest of its life (the panel manager reuses it).
#include "engine/core/Object.h"
#include "game/ui/HeroPanel.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class NoInternetPanel;
class RippleButton;

class BonusLifePopup : public HeroPanel {
 public:
  static constexpr float kThanksDelay = 0.5f;  // real seconds between the reward and the thank-you

  engine::Handle<RippleButton> watchAds;
  engine::Handle<RippleButton> back;
  engine::Handle<RippleButton> close;
  engine::Handle<engine::GameObject> content;  // the offer
  engine::Handle<engine::GameObject> thanks;   // the thank-you
  engine::Handle<engine::Text> header;
  engine::Handle<engine::Text> message;
  engine::Handle<NoInternetPanel> noInternetPanel;  // optional: shown when no video is ready

  // The first popup made; later ones leave it.
  static inline engine::Handle<BonusLifePopup> instance;

  void Show(const PanelData& data = {}, bool isDuplicated = false) override;
  void WatchAds();
  // The reward: one heart now, the thank-you after kThanksDelay.
  void RewardLive();
  bool ShowsThanks() const;
  // Hides through the panel manager when in front, so the stack forgets it too.
  void Close();

  void Awake() override;
  void OnDestroy() override;

 private:
  void UpdateHeartButton();
  void ShowThanks();
};

}  // namespace game
