/*
 * Fills the top bar for a level and handles its replay and home buttons. LoadTopBar works out the
 * level's place in its block and sets each IngameProcess slot as passed, current or still ahead.
 * The home button is visible only while the home can be shown; that is checked again on start, on
 * enable and on each load, as the answer may change in between.
 */
#include "game/ui/IngameTopPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventKey.h"
#include "game/core/Logs.h"
#include "game/data/LevelHardData.h"
#include "game/data/ResourcesControlData.h"
#include "game/level/LevelManager.h"
#include "game/ui/IngameProcess.h"
#include "game/ui/RippleButton.h"
#include "game/ui/UIManagerSystem.h"

namespace game {

void IngameTopPanel::Start() {
  if (RippleButton* b = replayButton.Get()) b->AddListener([this] { Replay(); });
  if (RippleButton* b = homeButton.Get()) b->AddListener([this] { Home(); });
  hooked = true;
  RefreshHomeButton();
}

void IngameTopPanel::OnEnable() { RefreshHomeButton(); }

void IngameTopPanel::OnDestroy() {
  if (!hooked) return;
  if (RippleButton* b = replayButton.Get()) b->RemoveAllListeners();
  if (RippleButton* b = homeButton.Get()) b->RemoveAllListeners();
}

// With five levels per block, level 7 gives k = 2: slots 0 and 1 are finished, slots 0 to 2 carry
// the marker, and the caption reads 8. A negative index is treated as level 0.
void IngameTopPanel::LoadTopBar(int level) {
  level = std::max(level, 0);
  const int k = level % ResourcesControlData::kLevelsPerBlock;
  ResourcesControlData::Block stages = ResourcesControlData::Instance()->GetProcess(level);
  // A block may end early (the last levels); slots past it keep their plain look.
  const size_t count = std::min(stages.size(), process.size());
  for (size_t i = 0; i < count; ++i) {
    IngameProcess* slot = process[i].Get();
    if (!slot) continue;
    const int idx = int(i);
    if (stages[i]) slot->SetTarget(ResourcesControlData::Instance()->GetSprite(stages[i]->GetCondition()));
    else slot->SetTarget("");
    slot->SetFinish(idx < k);
    // Must follow SetFinish, because both set the border and the last call wins. The slot of the
    // level being played is reached but not finished, so the other order would give it back its
    // plain border.
    slot->SetCurrent(idx <= k);
  }
  for (size_t i = count; i < process.size(); ++i) {
    if (IngameProcess* slot = process[i].Get()) {
      slot->SetFinish(false);
      slot->SetCurrent(false);
    }
  }
  if (engine::Text* t = txtLevel.Get()) {
    t->term.clear();
    t->text = engine::Localization::Get("Level") + " " + std::to_string(level + 1);
  }
  RefreshHomeButton();
}

void IngameTopPanel::Replay() {
  LevelManager* manager = LevelManager::Instance();
  if (!manager) return;
  // The callback looks the manager up again, since it may run after an advertisement, when the
  // earlier pointer could be stale.
  manager->CheckShowInterstitialReplay([] {
    if (LevelManager* m = LevelManager::Instance()) m->LoadLevel(-1, true, false);
  });
}

bool IngameTopPanel::HomeAvailable() {
  return LevelManager::links().showHomePanel && engine::Resources::Exists(kHomeTemplate);
}

void IngameTopPanel::Home() {
  // Leaving before the home can be shown would strand the player on an empty screen.
  if (!HomeAvailable()) {
    Logs::LogWarning("[IngameTopPanel] the home panel is not available; staying in the level");
    RefreshHomeButton();
    return;
  }
  if (LevelManager* manager = LevelManager::Instance()) manager->Clear();
  if (UIManagerSystem* ui = UIManagerSystem::Instance()) ui->HideAll();
  EventDispatcher::Instance().Dispatch<EventKey::TurnOff>();
  // Comes last: the HideAll above would otherwise take the new home down with the rest.
  LevelManager::links().showHomePanel();
}

void IngameTopPanel::RefreshHomeButton() {
  if (RippleButton* b = homeButton.Get())
    if (engine::GameObject* go = b->gameObject()) go->SetActive(HomeAvailable());
}

}  // namespace game
