#pragma once
// The "no video right now" notice that sits inside other popups: a video button to try again and a
// later button. Each Open replaces both buttons' actions, so a popup reused for another offer never
// runs the old one.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class RippleButton;

class NoInternetPanel : public engine::Component {
 public:
  engine::Handle<RippleButton> btnWatchVideo;
  engine::Handle<RippleButton> btnWatchLater;

  void Open(std::function<void()> getReward, std::function<void()> watchLater);
  void Close();
  bool IsOpen() const;
};

}  // namespace game
