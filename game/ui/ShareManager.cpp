/*
 * Drives the share panel: a plain share of text and store address, and three rewarded actions
 * passed on to VellShare. Awake installs the sheet as the share handler where there is one, binds
 * the buttons and listens for focus. OnEnable writes the message and the notes, and Refresh
 * rereads the paid state from VellShare each time, so the component stores none of it. The focus
 * listener lives outside this object and has to be removed in OnDestroy.
 */
#include "game/ui/ShareManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Sharing.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/ads/VellBridge.h"
#include "game/core/Logs.h"
#include "game/promo/VellShare.h"
#include "game/ui/RippleButton.h"
#include "game/ui/ShareSheet.h"

namespace game {

std::string ShareManager::ShareMessage() {
  return "Hello, This is " + engine::Settings::GetString("app.productName", "Pin Tower");
}

std::string ShareManager::StoreAddress() {
  // The bridge's prefix wins when it is set; otherwise the setting is used, with the literal as
  // its default. The application identifier is appended directly, so the prefix has to end where
  // the identifier begins.
  const std::string prefix = VellBridge::urlPlayStore.empty()
                                 ? engine::Settings::GetString("ads.urlPlayStore",
                                                               "https://play.google.com/store/apps/details?id=")
                                 : VellBridge::urlPlayStore;
  return prefix + engine::Device::AppIdentifier();
}

void ShareManager::Awake() {
  engine::Handle<ShareManager> self(this);
  // The handler copies this handle and not the component, so it can outlive the panel; with the
  // sheet gone, it opens nothing.
  engine::Handle<ShareSheet> sheetHandle = sheet;
  // The panel's sheet is the desktop's share sheet for every share of the game.
  if (sheet.Get())
    engine::Sharing::shareHandler = [sheetHandle](const engine::Sharing::ShareRequest& r) {
      if (ShareSheet* s = sheetHandle.Get()) s->Open(r.subject, r.text);
    };
  // Callbacks look the component up again at click time, so a click after its destruction does
  // nothing. An unassigned button is skipped.
  auto bind = [&](engine::Handle<RippleButton>& b, std::function<void(ShareManager&)> fn) {
    if (RippleButton* button = b.Get()) button->AddListener([self, fn] {
        if (ShareManager* m = self.Get()) fn(*m);
      });
  };
  // Passed to VellShare as a completion callback, which may run after the panel is destroyed; the
  // handle makes that a no-op.
  auto refresh = [self] {
    if (ShareManager* m = self.Get()) m->Refresh();
  };
  bind(shareButton, [](ShareManager& m) { m.ShareBtn(); });
  bind(groupButton, [refresh](ShareManager&) {
    // "G" has to match the key Refresh queries for the group note, as "N" does for the friend
    // note; otherwise a paid reward would not show on its own line.
    if (VellShare::instance) VellShare::instance->WhatsAppShare("G", refresh);
  });
  bind(friendButton, [refresh](ShareManager&) {
    if (VellShare::instance) VellShare::instance->WhatsAppShare("N", refresh);
  });
  bind(subscribeButton, [refresh](ShareManager&) {
    if (VellShare::instance) VellShare::instance->OnYoutubeSubscribeBy(refresh);
  });
  // The notes follow a reward paid when the game comes back (the reward's own callback also refreshes).
  focusListener_ = engine::Sharing::AddFocusListener([self](bool focus) {
    // Only regaining focus refreshes; losing it changes nothing on the panel.
    if (ShareManager* m = self.Get(); m && focus) m->Refresh();
  });
}

// Uses the id kept from Awake, so that just this component's listener is taken off.
void ShareManager::OnDestroy() { engine::Sharing::RemoveFocusListener(focusListener_); }

void ShareManager::OnEnable() {
  if (engine::Text* t = messageText.Get()) {
    t->term.clear();
    t->text = ShareMessage();
  }
  Refresh();
}

void ShareManager::Refresh() {
  auto note = [](engine::Handle<engine::Text>& h, bool done, const std::string& reward) {
    engine::Text* t = h.Get();
    if (!t) return;
    // Cleared so that a localization term cannot win over the note written below.
    t->term.clear();
    t->text = done ? engine::Localization::Get("Already rewarded") : reward;
  };
  // The amounts are display text only; nothing in this method pays them, so a change of reward has
  // to be made here as well.
  note(groupNote, VellShare::IsWhatAppShared("G"), "+25");
  note(friendNote, VellShare::IsWhatAppShared("N"), "+200");
  note(subscribeNote, VellShare::IsSubscribeChannel(), "+1000");
}

void ShareManager::ShareBtn() { ShareTextAndURL(ShareMessage(), StoreAddress()); }

void ShareManager::ShareTextAndURL(const std::string& text, const std::string& url) {
  Logs::Log("[ShareManager] " + text + " " + url);
  // A blank line separates the message from the address in the shared text, while "Share via" goes
  // in as the subject.
  engine::Sharing::ShareText(engine::Localization::Get("Share via"), text + "\n\n" + url);
}

PT_REGISTER_COMPONENT(ShareManager, [](auto& f) {
  f.Field("shareButton", &ShareManager::shareButton);
  f.Field("groupButton", &ShareManager::groupButton);
  f.Field("friendButton", &ShareManager::friendButton);
  f.Field("subscribeButton", &ShareManager::subscribeButton);
  f.Field("messageText", &ShareManager::messageText);
  f.Field("groupNote", &ShareManager::groupNote);
  f.Field("friendNote", &ShareManager::friendNote);
  f.Field("subscribeNote", &ShareManager::subscribeNote);
  f.Field("sheet", &ShareManager::sheet);
});

}  // namespace game
