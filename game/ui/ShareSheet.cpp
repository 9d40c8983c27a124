/*
 * Shows a text to share and lets the player copy it, mail it or close the sheet. Open must come
 * first, since it stores the subject and text that Copy and Mail use later. It also reports focus
 * lost, and Close reports it regained, which lets focus listeners such as ShareManager's react as
 * if the player had left the game.
 */
#include "game/ui/ShareSheet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Sharing.h"
#include "engine/ui/Text.h"
#include "game/ads/VellBridge.h"
#include "engine/ui/Localization.h"
#include "game/ui/RippleButton.h"

namespace game {

void ShareSheet::Awake() {
  engine::Handle<ShareSheet> self(this);
  auto bind = [&](engine::Handle<RippleButton>& b, void (ShareSheet::*fn)()) {
    if (RippleButton* button = b.Get()) button->AddListener([self, fn] {
        if (ShareSheet* s = self.Get()) (s->*fn)();
      });
  };
  bind(copyButton, &ShareSheet::Copy);
  bind(mailButton, &ShareSheet::Mail);
  bind(closeButton, &ShareSheet::Close);
}

void ShareSheet::Open(const std::string& subject, const std::string& text) {
  subject_ = subject;
  text_ = text;
  if (engine::Text* t = messageText.Get()) {
    t->term.clear();
    t->text = text;
  }
  gameObject()->SetActive(true);
  gameObject()->transform().SetAsLastSibling();
  // Showing the sheet is leaving the game, as a system sheet would be.
  engine::Sharing::NotifyFocus(false);
}

void ShareSheet::Copy() {
  // The toast appears only if the copy succeeded; the subject is not copied.
  if (engine::Sharing::CopyText(text_)) VellBridge::ToastMessage(engine::Localization::Get("Copied"));
}

void ShareSheet::Mail() { engine::Sharing::ComposeMail(subject_, text_); }

bool ShareSheet::IsOpen() const { return gameObject()->activeSelf(); }

void ShareSheet::Close() {
  // Closing a sheet that is already closed stops here, so no extra focus gain is reported.
  if (!IsOpen()) return;
  gameObject()->SetActive(false);
  engine::Sharing::NotifyFocus(true);
}

PT_REGISTER_COMPONENT(ShareSheet, [](auto& f) {
  f.Field("messageText", &ShareSheet::messageText);
  f.Field("copyButton", &ShareSheet::copyButton);
  f.Field("mailButton", &ShareSheet::mailButton);
  f.Field("closeButton", &ShareSheet::closeButton);
});

}  // namespace game
