#pragma once
// Small switches placed in scenes: each can swap one thing (an animator's controller, an image, a
// sprite) or turn its object off. Nothing calls them yet; they are kept for authored scenes.
#include <string>

#include "engine/core/Component.h"

namespace game {

class LogicGet : public engine::Component {
 public:
  virtual bool GetChange() const { return false; }
  virtual void LoginTurnOff() {}
};

class ChangeController : public LogicGet {
 public:
  std::string animTo;  // animator controller asset
  void LoginTurnOff() override;
};

class ChangeImage : public LogicGet {
 public:
  std::string img;  // sprite asset for the UI image on this object
  void LoginTurnOff() override;
};

class ChangeSpriteRenderer : public LogicGet {
 public:
  std::string img;  // sprite asset for the sprite renderer on this object
  void LoginTurnOff() override;
};

class TurnOff : public LogicGet {
 public:
  void LoginTurnOff() override;
};

}  // namespace game
