/*
 * Showing and hiding are plain activation of the panel's object, so joining the popup queue and
 * starting the card's pop happen in OnEnable, however the object was activated.
 */
#include "game/online/SatsPanel.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "game/ui/PopupQueue.h"
#include "game/ui/RippleButton.h"

namespace game {

void SatsPanel::Awake() {
  engine::Handle<SatsPanel> self(this);
  for (auto& b : closeButtons)
    if (RippleButton* button = b.Get()) button->AddListener([self] {
        if (SatsPanel* p = self.Get()) p->Close();
      });
}

void SatsPanel::OnEnable() {
  // One popup at a time counts this one too; the back key closes it like its close buttons.
  engine::Handle<SatsPanel> self(this);
  // Stays empty for a panel without close buttons, so the queue is then given no close action.
  std::function<void()> close;
  if (!closeButtons.empty())
    close = [self] {
      if (SatsPanel* p = self.Get()) p->Close();
    };
  PopupQueue::MarkOpen(gameObject(), std::move(close));
  engine::GameObject* go = card.Get();
  if (!go) return;
  engine::Transform& t = go->transform();
  // Ends a pop still running from an earlier opening, so two scale tweens never drive the card
  // together.
  engine::Tweens::Kill(t);
  t.SetLocalScale({1.2f, 1.2f, 1});
  engine::Tweens::Scale(t, 1.0f, kPopTime).SetEase(engine::Ease::InBack).SetUpdate(true);
}

bool SatsPanel::IsOpen() const { return gameObject()->activeSelf(); }
void SatsPanel::Open() { gameObject()->SetActive(true); }
void SatsPanel::Close() { gameObject()->SetActive(false); }

}  // namespace game
