#pragma once
// The share panel's component: its button shares a short text and the game's store address through the
// system's share sheet.
#include <string>

#include "engine/core/Component.h"

namespace game {

class ShareManager : public engine::Component {
 public:
  void ShareBtn();
  void ShareTextAndURL(const std::string& text, const std::string& url);

  // "Hello, This is " + product name, and the store prefix + application identifier.
  static std::string ShareMessage();
  static std::string StoreAddress();
};

}  // namespace game
