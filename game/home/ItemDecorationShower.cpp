/*
 * Fills one cell of a list of decoration skins and handles its preview, coin and video buttons.
 * Setting ties the cell to a room, slot and skin, and the buttons then act on exactly those ids. A
 * preview goes out as an UpdateDecoration event, which the cells also listen to, so that picking
 * one clears the highlight of cells with another skin. Coins and the placed skin live in
 * SaverData, while video requests are handed on through askVideo.
 */
#include "game/home/ItemDecorationShower.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Logs.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/RoomDecorations.h"
#include "game/data/RoomsDecorationData.h"
#include "game/data/SaverData.h"
#include "game/data/SkinDecorationInfo.h"
#include "game/ui/RippleButton.h"

namespace game {

namespace {
const SkinDecorationInfo* Skin(int room, int slot, int skin) {
  ResourcesControlData* registry = ResourcesControlData::Instance();
  return registry ? registry->RoomData().GetSkinInfo(room, slot, skin) : nullptr;
}
// An idS of -1 marks a slot with no skin placed yet.
bool Decorated(int room, int slot) { return SaverData::GetRoomData(room).GetDecoration(slot).idS != -1; }
void Bind(const engine::Handle<RippleButton>& b, std::function<void()> fn) {
  if (RippleButton* btn = b.Get()) {
    // Setting can run again on the same cell. Without this, one press would also act on the ids of
    // the earlier skin.
    btn->RemoveAllListeners();
    btn->AddListener(std::move(fn));
  }
}
}  // namespace

void ItemDecorationShower::Awake() {
  // Taken before any highlight replaces the sprite, since Highlight(false) restores from this
  // copy.
  if (engine::Image* b = bg.Get()) plainBg_ = b->sprite;
  EventDispatcher::Instance().AddListener<EventKey::UpdateDecoration>(this, &ItemDecorationShower::UpdateUISelected);
}

void ItemDecorationShower::OnDestroy() {
  EventDispatcher::Instance().RemoveListener<EventKey::UpdateDecoration>(this, &ItemDecorationShower::UpdateUISelected);
}

void ItemDecorationShower::Setting(int room, int slot, int skin, std::function<void()> actionWhenFinish) {
  roomId = room;
  decoId = slot;
  skinId = skin;
  whenFinish = std::move(actionWhenFinish);
  SaverData::GetRoomData(room).GetDecoration(slot);
  const SkinDecorationInfo* info = Skin(room, slot, skin);
  const int watched = SaverData::GetWatchAdsRoom(room, slot, skin);
  // A cell used again for another skin must not keep the highlight of the last one.
  Highlight(false);
  const int costCoin = info ? info->CostCoin() : 0;
  const int costVideo = info ? info->CostVideo() : 0;
  if (engine::Image* i = icon.Get()) i->sprite = info ? info->Spr() : std::string();
  if (engine::Text* t = txtCoin.Get()) t->text = std::to_string(costCoin);
  ShowCount(watched, costVideo);
  // The word between the two prices and the video button appear only for a video cost above 0.
  // With cost 3 and one video watched, the count reads 1/3.
  if (engine::GameObject* o = orText.Get()) o->SetActive(costVideo > 0);
  if (RippleButton* v = btnVideo.Get()) v->gameObject()->SetActive(costVideo > 0);
  // A skin priced below zero is not for sale.
  if (costCoin < 0)
    Logs::LogWarning("[ItemDecorationShower] room " + std::to_string(room) + " slot " + std::to_string(slot) +
                     " skin " + std::to_string(skin) + " has a price below 0: not for sale");
  if (RippleButton* c = btnCoin.Get()) c->gameObject()->SetActive(costCoin >= 0);
  Bind(btnPreview, [this, room, slot, skin] { PreviewIcon(room, slot, skin); });
  // Ids and price are captured by value, so a press pays the price that was shown when the cell
  // was set.
  Bind(btnCoin, [this, room, slot, skin, costCoin] { BuyItem(room, slot, skin, costCoin); });
  Bind(btnVideo, [this, room, slot, skin] { WatchItem(room, slot, skin); });
}

void ItemDecorationShower::ShowCount(int watched, int cost) {
  if (engine::Text* t = txtVideo.Get()) t->text = std::to_string(watched) + "/" + std::to_string(cost);
}

void ItemDecorationShower::PreviewIcon(int room, int slot, int skin) {
  Highlight(true);
  EventDispatcher::Instance().Dispatch(EventKey::UpdateDecoration(room, slot, skin));
}

bool ItemDecorationShower::BuyItem(int room, int slot, int skin, int cost) {
  // The sheet's buttons stay live while it slides down: never pay twice for one slot.
  if (cost < 0 || Decorated(room, slot) || SaverData::Coin() < cost) return false;
  SaverData::SetCoin(SaverData::Coin() - cost);
  // Both changes are made before the single save below, so one write holds them together. A failed
  // save is only logged: the purchase stands in memory, whenFinish still runs and the result is
  // true.
  SaverData::ChangeRoomData(room, slot, skin);
  // Coins spent and the skin placed are kept together at once.
  if (!SaverData::SavePlayerInfo()) Logs::LogError("[ItemDecorationShower] the player record could not be saved");
  if (whenFinish) whenFinish();
  return true;
}

void ItemDecorationShower::WatchItem(int room, int slot, int skin) {
  // Nothing is counted or placed here; a slot that already has a skin just makes no request.
  if (Decorated(room, slot)) return;
  if (askVideo) askVideo(room, slot, skin);
}

void ItemDecorationShower::UpdateUISelected(const EventKey::UpdateDecoration& e) { Highlight(e.idSkinChange == skinId); }

void ItemDecorationShower::Highlight(bool on) {
  highlighted_ = on;
  // With no highlight sprite authored the cell stays plain, though highlighted() still reports
  // true.
  if (engine::Image* b = bg.Get()) b->sprite = on && !canUse.empty() ? canUse : plainBg_;
}

}  // namespace game
