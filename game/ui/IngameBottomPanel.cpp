/*
 * Lets the player skip a level for a rewarded video. The first bar to wake registers for the
 * reward; the button only asks for the video, and the reward callback later saves the progress,
 * hides the button and schedules the next level. Setting up a new level clears the pending skip.
 */
#include "game/ui/IngameBottomPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/admanager.h"
#include "game/core/Logs.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"
#include "game/data/Tracking.h"
#include "game/level/LevelManager.h"
#include "game/ui/RippleButton.h"

namespace game {

// A bar already being destroyed counts as none, so a reward can't reach it and a new bar may take
// its place.
IngameBottomPanel* IngameBottomPanel::instance() {
  IngameBottomPanel* p = instance_.Get();
  return p && !p->IsDestroying() ? p : nullptr;
}

void IngameBottomPanel::Awake() {
  if (instance()) return;
  instance_.Reset(this);
  // The callback looks the bar up when the reward arrives and doesn't hold on to this one.
  admanager::RegisterRewardReceiver(admanager::kIngameSkipReward, this, [] {
    if (IngameBottomPanel* bar = IngameBottomPanel::instance()) bar->SkipReward();
  });
}

void IngameBottomPanel::Start() {
  if (RippleButton* b = btnSkip.Get()) b->AddListener([this] { Skip(); });
  hooked = true;
  if (engine::Image* img = blackImg.Get())
    if (auto* rt = img->GetComponent<engine::RectTransform>()) size = rt->size();
}

void IngameBottomPanel::OnDestroy() {
  if (hooked)
    if (RippleButton* b = btnSkip.Get()) b->RemoveAllListeners();
  // A later bar that never registered must leave the first one's registration alone.
  if (instance_.Get() == this) {
    admanager::UnregisterRewardReceiver(admanager::kIngameSkipReward, this);
    instance_.Reset();
  }
}

void IngameBottomPanel::SetActiveVideo() {
  // Levels are zero-based: with 10 of them, saved level 8 still has 9 after it, while 9 has none.
  const bool hasNext = SaverData::Level() < ResourcesControlData::Instance()->MaxLevel() - 1;
  if (RippleButton* b = btnSkip.Get())
    if (engine::GameObject* go = b->gameObject()) go->SetActive(hasNext);
  // A new level: a skip of the last one is over (its call died with that level).
  skipPending = false;
}

void IngameBottomPanel::Skip() { admanager::ShowRewardedVideAdGeneric(admanager::kIngameSkipReward); }

void IngameBottomPanel::SkipReward() {
  LevelManager* manager = LevelManager::Instance();
  if (!manager) return;
  const int level = manager->CurrentLevel();
  // One video, one skip: a second report for the same level changes nothing.
  if (skipPending && skipFrom == level) return;
  const int max = ResourcesControlData::Instance()->MaxLevel();
  if (level >= max - 1) {
    Logs::LogWarning("[IngameBottomPanel] no level after " + std::to_string(level) + ": skip not taken");
    return;
  }
  // Credited now, so that leaving the game before the next level loads keeps the skip.
  if (SaverData::LevelUnlocked() <= level) SaverData::SetLevelUnlocked(level + 1);
  SaverData::SetLevel(level + 1);
  SaverData::SaveProgress("reward");
  skipPending = true;
  // Remembered with the flag, so a report for a different level isn't taken for a repeat.
  skipFrom = level;
  if (RippleButton* b = btnSkip.Get())
    if (engine::GameObject* go = b->gameObject()) go->SetActive(false);
  // The level number is captured now, so tracking names the skipped level even though the saved
  // one has already moved on.
  manager->AddLevelCall(kSkipDelay, [level] {
    Tracking::Instance().SkipLevel(level);
    if (LevelManager* m = LevelManager::Instance()) m->NextLevel();
  });
}

}  // namespace game
