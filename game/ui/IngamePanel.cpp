/*
 * Keeps the two in-level bars in step with the level. A level index arrives either as the data of
 * Show or with the StartNewLevel event, and both lead to InitData, which brings the bars back and
 * passes the index to the top bar. EndGame hides the bars but leaves the panel itself open.
 */
#include "game/ui/IngamePanel.h"

#include "engine/core/GameObject.h"
#include "game/core/EventDispatcher.h"
#include "game/ui/IngameBottomPanel.h"
#include "game/ui/IngameTopPanel.h"

namespace game {

void IngamePanel::Awake() {
  auto& d = EventDispatcher::Instance();
  d.AddListener<EventKey::EndGame>(this, &IngamePanel::OnEndGame);
  d.AddListener<EventKey::StartNewLevel>(this, &IngamePanel::OnStartNewLevel);
  subscribed = true;
}

void IngamePanel::OnDestroy() {
  // A panel that never woke has no listeners to remove.
  if (!subscribed) return;
  auto& d = EventDispatcher::Instance();
  d.RemoveListener<EventKey::EndGame>(this, &IngamePanel::OnEndGame);
  d.RemoveListener<EventKey::StartNewLevel>(this, &IngamePanel::OnStartNewLevel);
  subscribed = false;
}

void IngamePanel::Show(const PanelData& data, bool isDuplicated) {
  Panel::Show(data, isDuplicated);
  // The pointer form of any_cast gives null for empty data or another type instead of throwing,
  // and the bars then stay as they are.
  if (const int* level = std::any_cast<int>(&data)) InitData(*level);
}

void IngamePanel::InitData(int level) {
  SetBarsShown(true);
  if (IngameTopPanel* top = topPanel.Get()) top->LoadTopBar(level);
  if (IngameBottomPanel* bottom = bottomPanel.Get()) bottom->SetActiveVideo();
}

void IngamePanel::OnEndGame() { SetBarsShown(false); }

// The panel manager also calls InitData on a level start; doing it here too keeps the strip right in a
// scene without the manager.
void IngamePanel::OnStartNewLevel(const EventKey::StartNewLevel& e) { InitData(e.Level); }

void IngamePanel::SetBarsShown(bool shown) {
  if (IngameTopPanel* top = topPanel.Get()) top->gameObject()->SetActive(shown);
  if (IngameBottomPanel* bottom = bottomPanel.Get()) bottom->gameObject()->SetActive(shown);
}

}  // namespace game
