/*
 * Opens the share sheet or the channel page and settles the reward when focus returns. A request
 * stores a pending reward type and the leaving time in static state; regaining focus reads both,
 * pays through one batch write and clears the type. The stored flags decide whether a reward was
 * already paid, while the try counters live in memory and start again with each run.
 */
#include "game/promo/VellShare.h"

#include <chrono>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Sharing.h"
#include "game/ads/VellBridge.h"
#include "game/core/Logs.h"
#include "game/data/LivesClock.h"
#include "game/data/SaverData.h"
#include "game/promo/GameData.h"

namespace game {

VellShare* VellShare::instance = nullptr;

namespace {
constexpr const char* kDefaultStore = "https://play.google.com/store/apps/details?id=";

std::string ProductName() { return engine::Settings::GetString("app.productName", "Pin Tower"); }
}  // namespace

// A steady clock has no fixed epoch, so its values serve for differences between two calls, not as
// dates.
double VellShare::Now() {
  if (clock) return clock();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void VellShare::Awake() {
  instance = this;
  youTubeSubUrl = engine::Settings::GetString("ads.videoChannelUrl", youTubeSubUrl);
  engine::Handle<VellShare> self(this);
  focusListener_ = engine::Sharing::AddFocusListener([self](bool focus) {
    if (VellShare* s = self.Get()) s->OnFocus(focus);
  });
}

void VellShare::OnDestroy() {
  engine::Sharing::RemoveFocusListener(focusListener_);
  // A newer instance may have taken the pointer over, and it must not be cleared by the older one.
  if (instance == this) instance = nullptr;
}

std::string VellShare::ShareText() {
  std::string prefix = VellBridge::urlPlayStore.empty()
                           ? engine::Settings::GetString("ads.urlPlayStore", kDefaultStore)
                           : VellBridge::urlPlayStore;
  // The link already ends with the identifier.
  return std::string("Hey! I'm playing this This awesome Game! Try this out \n") + prefix +
         engine::Device::AppIdentifier();
}

void VellShare::OpenSheet() {
  subject = "Hey! I'm playing this This awesome Game! Try this out \n";
  const std::string text = ShareText();
  // The text starts with the very sentence held in subject, so cutting off that many characters
  // leaves the link. Change the sentence in both places together, or the link is cut wrongly.
  Link = text.substr(subject.size());
  // Stamped before the sheet opens, so the time spent in it counts as time away.
  nativeOutTime = Now();
  engine::Sharing::ShareText(ProductName(), subject + Link);
}

void VellShare::ShareNative() { OpenSheet(); }

void VellShare::WhatsAppShare(const std::string& shareType, std::function<void()> callback) {
  callBack = std::move(callback);
  if (IsWhatAppShared(shareType)) {
    VellBridge::ToastMessage("Already Rewarded for sharing");
  } else {
    // Share type "G" becomes "WhatsAppShareG", one of the names the focus handler compares with.
    // Another suffix than G or N would be cleared there without a reward.
    freeCreditType = "WhatsAppShare" + shareType;
  }
  OpenSheet();
}

void VellShare::OnYoutubeSubscribeBy(std::function<void()> cb) {
  callBack = std::move(cb);
  nativeOutTime = Now();
  if (IsSubscribeChannel()) VellBridge::ToastMessage("Already Rewarded for subscribing");
  else freeCreditType = "YouTubeBy";
  engine::Sharing::OpenAddress(youTubeSubUrl);
}

bool VellShare::IsWhatAppShared(const std::string& shareType) {
  return SaverData::Store().GetInt(kShareKeyPrefix + shareType, 0) == 1;
}

bool VellShare::IsSubscribeChannel() { return SaverData::Store().GetString(kSubscribeKey, "") == "true"; }

// The flag has two stored forms: the text "true" for the subscription and the integer 1 for
// shares. It must match what the two query methods read, or a paid reward would look unpaid.
bool VellShare::Pay(const std::string& flagKey, bool textFlag, int coins) {
  engine::Preferences& store = SaverData::Store();
  const bool paid = textFlag ? store.GetString(flagKey, "") == "true" : store.GetInt(flagKey, 0) == 1;
  if (paid) return false;
  const int before = SaverData::Coin();
  // The balance in memory is raised first because the player record written below is serialised
  // from it.
  SaverData::SetCoin(before + coins);
  std::vector<engine::PrefWrite> writes{
      engine::PrefWrite::String(SaverData::kPlayerKey, SaverData::Player().ToJsonText()),
      textFlag ? engine::PrefWrite::String(flagKey, "true") : engine::PrefWrite::Int(flagKey, 1),
      engine::PrefWrite::Int(GameData::kKey, GameData::Coins() + coins),
  };
  // A clock value of 0 or less is left out, so it does not overwrite the stored one.
  if (LivesClock::Latest() > 0) writes.push_back(engine::PrefWrite::Int(LivesClock::kKey, LivesClock::Latest()));
  if (!store.WriteBatch(writes)) {
    // Takes the coins back in memory, so the balance agrees with the store and a later attempt can
    // pay.
    SaverData::SetCoin(before);
    Logs::LogError("[VellShare] the reward could not be saved: not paid");
    return false;
  }
  return true;
}

// Losing focus, or regaining it with nothing pending, changes nothing.
void VellShare::OnFocus(bool hasFocus) {
  if (!hasFocus || freeCreditType.empty()) return;
  const std::string type = freeCreditType;
  const bool away = Now() - nativeOutTime >= kAwaySeconds;
  auto reward = [&](const std::string& flag, bool textFlag, int coins, const std::string& toast) {
    if (!Pay(flag, textFlag, coins)) return false;
    nativeOutTime = Now();
    if (callBack) callBack();
    VellBridge::ToastMessage(toast);
    return true;
  };
  if (type == "WhatsAppShareG" || type == "WhatsAppShareN") {
    const bool group = type == "WhatsAppShareG";
    int& tries = group ? whatsAppGCount : whatsAppNCount;
    const int coins = group ? kGroupCoins : kSingleCoins;
    const std::string toast = "Successfully Rewarded " + std::to_string(coins) + " Coins";
    // The first return needs 3 seconds away; later ones do not. Back after 1 second: no coins,
    // tries becomes 1. Back after 1 second again: paid, because tries is above 0.
    if (away || tries > 0) reward(std::string(kShareKeyPrefix) + (group ? "G" : "N"), false, coins, toast);
    else VellBridge::ToastMessage("Must Share With Group, Try Again");
    ++tries;
  } else if (type == "YouTube" || type == "YouTubeBy") {
    const std::string toast = "You just rewarded 1,000 coins for subscribing our channel";
    if (away || subscriptionCount > 0) reward(kSubscribeKey, true, kSubscribeCoins, toast);
    else VellBridge::ToastMessage("Must subscribe to channel, Try Again");
    ++subscriptionCount;
  }
  // Cleared whatever the outcome, so a further focus change cannot settle the same request twice;
  // the player has to start a new one.
  freeCreditType.clear();
}

void VellShare::ResetForTests() {
  freeCreditType.clear();
  nativeOutTime = 0;
  subscriptionCount = whatsAppNCount = whatsAppGCount = 0;
  callBack = nullptr;
  clock = nullptr;
  instance = nullptr;
}

}  // namespace game
