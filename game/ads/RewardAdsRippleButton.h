#pragma once
// Sits on a button that plays a rewarded video. The button turns itself off when pressed, so a second
// tap cannot ask for a second video, and it looks off while no video is ready (or ads are removed), so
// the player sees that a tap would do nothing. It comes back on by itself once the video it asked for
// has been used up and the next one is ready, when a press showed nothing, when its panel opens again,
// or through SetEnable.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class RippleButton;

class RewardAdsRippleButton : public engine::Component {
 public:
  // A press that showed no video (the video is still ready) stops holding the button after this.
  static constexpr float kUnlockAfterSeconds = 1.0f;

  engine::Handle<RippleButton> button;  // null: the RippleButton on this object
  bool followAvailability = true;       // off while no rewarded video is ready

  // Turns the button back on or off; ignored while the button is not active in the scene.
  void SetEnable(bool interactable);
  // Pressed, and the video it asked for has not come and gone yet.
  bool IsWaiting() const { return waiting_; }
  // What the button shows now: on, or off for one of the reasons above.
  bool WantsInteractable() const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Attach();
  void OnPressed();
  void Refresh();
  bool ButtonActive() const;

  // Held only by our press action: when the button's owner clears its actions (an offer cell does on
  // every refresh) the count drops to one and the action is put back.
  std::shared_ptr<int> attachToken_;
  bool switchedOn_ = true;
  bool waiting_ = false;
  bool sawUsedUp_ = false;  // the video went away after the press: it was shown
  double pressedAt_ = 0;
};

}  // namespace game
