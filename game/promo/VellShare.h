#pragma once
// Sharing the game and the rewarded share and channel subscription. The game leaves for the share sheet
// or a page and the reward is decided when it comes back (focus regained), from how long it was away.
//
// Each of the three rewards is paid once per player: its flag, the player's new coin balance and the
// module counter are written in one transaction, and only then is the reward toasted. A failed write
// pays nothing and marks nothing.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace game {

class VellShare : public engine::Component {
 public:
  static constexpr const char* kShareKeyPrefix = "IsWhatAppShare";
  static constexpr const char* kSubscribeKey = "IsSubscribeChannel";
  static constexpr int kGroupCoins = 25;
  static constexpr int kSingleCoins = 200;
  static constexpr int kSubscribeCoins = 1000;
  static constexpr double kAwaySeconds = 3.0;

  std::string subject;
  std::string Link;
  std::string youTubeSubUrl;  // setting "ads.videoChannelUrl"

  static inline std::string freeCreditType;
  static inline double nativeOutTime = 0;
  static inline int subscriptionCount = 0;
  static inline int whatsAppNCount = 0;
  static inline int whatsAppGCount = 0;
  static inline std::function<void()> callBack;
  // Real seconds, monotonic; tests replace it.
  static inline std::function<double()> clock;

  static VellShare* instance;

  void Awake() override;
  void OnDestroy() override;

  void ShareNative();
  void WhatsAppShare(const std::string& shareType, std::function<void()> callback);
  void OnYoutubeSubscribeBy(std::function<void()> cb);
  static bool IsWhatAppShared(const std::string& shareType);
  static bool IsSubscribeChannel();

  // Coming back to the game.
  void OnFocus(bool hasFocus);

  static std::string ShareText();
  static double Now();
  static void ResetForTests();

 private:
  void OpenSheet();
  // Pays `coins` once under `flagKey`; false when already paid or the write failed.
  static bool Pay(const std::string& flagKey, bool textFlag, int coins);
  int focusListener_ = 0;
};

}  // namespace game
