/*
 * Fills one recycled cell of the level grid and turns a tap on it into a level start or an offer
 * of lives. SetData shows a level and listens to its data's selection event; OnSelected marks the
 * tap and calls the panel's callback, and SelectedChanged acts only while that mark is set. So the
 * callback has to raise the change before it returns. The pick goes into
 * SelectLevelPanel::lastLevelPicker, which later fills read to find the current cell.
 */
#include "game/ui/ItemCellView.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Logs.h"
#include "game/data/SaverData.h"
#include "game/data/Tracking.h"
#include "game/level/LevelManager.h"
#include "game/ui/DataSelectLevel.h"
#include "game/ui/RippleButton.h"
#include "game/ui/SelectLevelPanel.h"
#include "game/ui/UIManagerSystem.h"

namespace game {

namespace {
template <class C>
void Show(const engine::Handle<C>& h, bool on) {
  if (C* c = h.Get()) c->gameObject()->SetActive(on);
}
}  // namespace

// With levels up to 7 unlocked and 3 picked, 3 is Current, 7 is Unlocked and 8 is Locked. A pick
// of -1 or 9 is out of range, so the frontier, 7, becomes Current.
ItemCellView::State ItemCellView::StateOf(int level, int levelUnlocked, int lastPicked) {
  if (level > levelUnlocked) return State::Locked;
  const int current = lastPicked >= 0 && lastPicked <= levelUnlocked ? lastPicked : levelUnlocked;
  return level == current ? State::Current : State::Unlocked;
}

void ItemCellView::Awake() {
  engine::Handle<ItemCellView> self(this);
  if (RippleButton* b = btnItem.Get()) b->AddListener([self] {
      if (ItemCellView* c = self.Get()) c->OnSelected();
    });
}

void ItemCellView::OnDestroy() { StopListening(); }

void ItemCellView::StopListening() {
  if (data && listenId_) data->selectedChanged.RemoveListener(listenId_);
  // Zero stands for not listening, so a second call does nothing.
  listenId_ = 0;
}

void ItemCellView::SetData(int dataIndex, std::shared_ptr<DataSelectLevel> levelData,
                           std::function<void(ItemCellView&)> onSelected) {
  DataIndex = dataIndex;
  selected = std::move(onSelected);
  // Has to run before data is replaced: the id belongs to the old data's event and means nothing
  // to the new one.
  StopListening();
  data = std::move(levelData);
  if (engine::GameObject* c = container.Get()) c->SetActive(data != nullptr);
  if (!data) return;
  levelInt = data->levelInt;
  char number[16];
  std::snprintf(number, sizeof number, "%03d", levelInt + 1);
  if (engine::Text* t = levelTxt.Get()) t->text = number;
  state = StateOf(levelInt, SaverData::LevelUnlocked(), SelectLevelPanel::lastLevelPicker);
  Show(unlockImg, state != State::Locked);
  Show(currentImg, state == State::Current);
  if (RippleButton* b = btnItem.Get()) b->interactable = state != State::Locked;
  engine::Handle<ItemCellView> self(this);
  listenId_ = data->selectedChanged.AddListener([self](bool value) {
    if (ItemCellView* c = self.Get()) c->SelectedChanged(value);
  });
  // A refill only shows the level: nothing is played or offered unless the player taps it.
  SelectedChanged(data->selected);
}

void ItemCellView::OnSelected() {
  if (state == State::Locked || !data || !selected) return;
  tapped_ = true;
  selected(*this);
  tapped_ = false;
}

void ItemCellView::SelectedChanged(bool isSelected) {
  if (!isSelected || !tapped_) return;
  tapped_ = false;  // one tap, one action
  if (SaverData::Scenary().empty()) {
    SaverData::SetScenary("Scenary_0");
    Tracking::Instance().SendType(SaverData::Scenary());
  }
  const int level = levelInt;
  SelectLevelPanel::lastLevelPicker = level;
  UIManagerSystem* ui = UIManagerSystem::Instance();
  if (SaverData::Heart() >= 1) {
    LevelManager* lm = LevelManager::Instance();
    if (!lm) {
      Logs::LogError("[Menu] no level manager: the level is not started");
      return;
    }
    // The panels are hidden only once the level manager is known to exist, so that a missing one
    // leaves the menu on screen.
    if (ui) ui->HideAll();
    lm->LoadLevel(level, false, true);
    return;
  }
  if (!ui) return;
  if (SaverData::Scenary() == "Scenary_2") {
    ui->ShowImmune(true);
  } else {
    Logs::Log("Show popup");
    ui->ShowNamed("BonusLifePopup", {}, ShowType::KeepCurrent);
  }
}

}  // namespace game
