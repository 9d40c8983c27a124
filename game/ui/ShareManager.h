#pragma once
// The share panel's component: its share button shares a short text and the game's store address
// through the system's share sheet (on desktop, the panel's own "Share via" sheet). The panel also holds
// the rewarded share and subscription buttons, each saying when it has already paid.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class RippleButton;
class ShareSheet;

class ShareManager : public engine::Component {
 public:
  engine::Handle<RippleButton> shareButton, groupButton, friendButton, subscribeButton;
  engine::Handle<engine::Text> messageText, groupNote, friendNote, subscribeNote;
  engine::Handle<ShareSheet> sheet;

  void ShareBtn();
  void ShareTextAndURL(const std::string& text, const std::string& url);
  // The three notes: the reward, or that it was already paid.
  void Refresh();

  // "Hello, This is " + product name, and the store prefix + application identifier.
  static std::string ShareMessage();
  static std::string StoreAddress();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  int focusListener_ = 0;
};

}  // namespace game
