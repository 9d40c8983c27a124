#pragma once
// The menu header's balance: "<n> sats" every frame and the attention animation only while there is
// something to withdraw. While the account cannot be reached (offline, or its certificate refused) the
// header says so instead: the bolt dimmed and "offline", so that it is not mistaken for a new account's
// "0 sats". Its buttons open the account controller's panels; a button whose panel is not
// in the scene is hidden.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class fetchBalance : public engine::Component {
 public:
  engine::Handle<engine::Text> balanceText;
  engine::Handle<engine::GameObject> attention;  // the animated part, active while the balance is above 0
  engine::Handle<engine::Image> icon;            // the bolt, dimmed while offline
  engine::Handle<engine::Button> withdrawButton, luckyWheelButton, shareButton, leaderboardButton;

  std::string shownText;
  bool attentionRunning = false;
  bool offline = false;

  void OpenWithdrawPanel();
  void OpenLuckyWheelPanel();
  void OpenSharePanel();
  void OpenLeaderboardPanel();
  void OpenLink(const std::string& url);

 protected:
  void Start() override;
  void Update() override;

 private:
  bool attentionApplied_ = false;
};

}  // namespace game
