#pragma once
// The rating popup, offered after a result screen at set levels: five stars, a rate button, and a
// thank-you body once rated. Five stars open the store page. Closing it records whether the player
// rated (or was offered it often enough).
#include <string>

#include "engine/core/Object.h"
#include "game/ui/HeroPanel.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class RippleButton;
class RateMeStar;

class RateMe : public HeroPanel {
 public:
  static constexpr int kOfferStep = 20;   // levels between two offers
  static constexpr int kLastOffer = 100;  // past this level an offer closed counts as rated
  static constexpr float kTapToContinueDelay = 0.6f;

  engine::Handle<RippleButton> rateButton, close, claim;
  engine::Handle<engine::GameObject> main, thanks;
  engine::Handle<RateMeStar> star;
  engine::Handle<engine::Text> txtTapToContinue;
  std::string link;  // the store page; the settings' store address when not authored
  bool wasRate = false;

  void Show(const PanelData& data = {}, bool isDuplicated = false) override;
  void Hide(const PanelData& data = {}) override;
  void Awake() override;
  void OnDestroy() override;

  // The rate button or a chosen star: thanks, the analytics event, the store page for five stars.
  void Rate();
  // Closes through the panel stack when in front.
  void Close();

 private:
  engine::TweenHandle tapTween;
};

}  // namespace game
