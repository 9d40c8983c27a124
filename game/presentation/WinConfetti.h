#pragma once
// On the level camera: throws the win's confetti when a level is won.
#include "engine/core/Component.h"
#include "game/core/EventKey.h"

namespace game {

class WinConfetti : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnEndGame(const EventKey::EndGame& e);
  bool subscribed_ = false;
};

}  // namespace game
