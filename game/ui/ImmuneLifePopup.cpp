/*
 * Shows a notice that pops up from nothing and closes from either of its two buttons. It adds its
 * own scale on the whole panel to the entrance that HeroPanel plays on the body.
 */
#include "game/ui/ImmuneLifePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "game/ui/NoInternetPanel.h"
#include "game/ui/RippleButton.h"
#include "game/ui/UIManagerSystem.h"

namespace game {

void ImmuneLifePopup::Awake() {
  HeroPanel::Awake();
  // The listeners hold a handle rather than this, so a click that arrives after the popup is gone
  // does nothing.
  engine::Handle<ImmuneLifePopup> self(this);
  // Confirming has no effect of its own, but the player expects it to close the notice.
  if (RippleButton* b = okButton.Get()) {
    b->AddListener([self] {
      if (ImmuneLifePopup* s = self.Get()) {
        s->OnButtonDongYClick();
        s->Close();
      }
    });
  }
  if (RippleButton* b = cancelButton.Get()) {
    b->AddListener([self] {
      if (ImmuneLifePopup* s = self.Get()) s->Close();
    });
  }
}

void ImmuneLifePopup::Close() {
  UIManagerSystem* ui = UIManagerSystem::Instance();
  // The manager is asked to hide only the panel in front; behind another one, this popup hides
  // itself directly.
  if (ui->Front() == this)
    ui->Hide<ImmuneLifePopup>();
  else
    Hide();
}

void ImmuneLifePopup::Show(const PanelData& data, bool isDuplicated) {
  HeroPanel::Show(data, isDuplicated);
  if (engine::GameObject* c = content.Get()) c->SetActive(true);
  if (NoInternetPanel* n = noInternetPanel.Get()) n->Close();
  transform().SetAsLastSibling();
  // Starts from zero on every show, so a popup shown again grows from nothing to full size in
  // kPopTime.
  transform().SetLocalScale({0, 0, 0});
  engine::Tweens::Scale(transform(), 1.0f, kPopTime).SetUpdate(true);
}

}  // namespace game
