/*
 * Keeps the menu header in step with PlayfabGameController by polling it every frame, so a changed
 * balance or login state needs no event to show up. Start wires the buttons once, and each click
 * goes through an Open method that looks the controller up again and does nothing when there is
 * none. With no controller the header reads "0 sats" and does not count as offline.
 */
#include "game/online/fetchBalance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/Browser.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/online/PlayfabGameController.h"

namespace game {

namespace {
void Wire(const engine::Handle<engine::Button>& button, bool available, void (fetchBalance::*open)(),
          fetchBalance* self) {
  engine::Button* b = button.Get();
  if (!b) return;
  if (!available) {
    b->gameObject()->SetActive(false);
    return;
  }
  // The listener holds a handle rather than the raw pointer, so a click after this component is
  // gone does nothing.
  engine::Handle<fetchBalance> h(self);
  b->AddListener([h, open] {
    if (fetchBalance* f = h.Get()) (f->*open)();
  });
}
}  // namespace

void fetchBalance::Start() {
  PlayfabGameController* c = PlayfabGameController::Instance();
  Wire(withdrawButton, true, &fetchBalance::OpenWithdrawPanel, this);
  // The panel is looked for only here: without a controller or its panel at Start, the button is
  // hidden and gets no listener.
  Wire(luckyWheelButton, c && c->LuckyWheelPanel, &fetchBalance::OpenLuckyWheelPanel, this);
  Wire(shareButton, c && c->SharePanel, &fetchBalance::OpenSharePanel, this);
  Wire(leaderboardButton, true, &fetchBalance::OpenLeaderboardPanel, this);
}

void fetchBalance::Update() {
  PlayfabGameController* c = PlayfabGameController::Instance();
  int sats = c ? c->Totalsats : 0;
  offline = c && c->loginFailed;
  shownText = offline ? engine::Localization::Get("Sats_Header_Offline") : std::to_string(sats) + " sats";
  if (balanceText) balanceText->text = shownText;
  if (engine::Image* i = icon.Get()) {
    i->greyScale = offline;
    i->color.a = offline ? 0.5f : 1.0f;
  }
  bool run = sats > 0 && !offline;
  // SetActive is called only on a change. attentionApplied_ forces the first pass, because a run
  // of false equals the initial attentionRunning and would otherwise leave the object as the scene
  // had it.
  if (run != attentionRunning || !attentionApplied_) {
    attentionApplied_ = true;
    attentionRunning = run;
    if (engine::GameObject* go = attention.Get()) go->SetActive(run);
  }
}

void fetchBalance::OpenWithdrawPanel() {
  if (PlayfabGameController* c = PlayfabGameController::Instance()) c->OpenWithdrawPanel();
}
void fetchBalance::OpenLuckyWheelPanel() {
  if (PlayfabGameController* c = PlayfabGameController::Instance()) c->OpenLuckyWheelPanel();
}
void fetchBalance::OpenSharePanel() {
  if (PlayfabGameController* c = PlayfabGameController::Instance()) c->OpenSharePanel();
}
void fetchBalance::OpenLeaderboardPanel() {
  if (PlayfabGameController* c = PlayfabGameController::Instance()) c->OpenLeaderboardPanel();
}

void fetchBalance::OpenLink(const std::string& url) {
  if (!engine::Browser::Open(url)) engine::Log::Warning("[fetchBalance] the link did not open");
}

}  // namespace game
