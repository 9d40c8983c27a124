#include "game/data/GiftHooks.h"

#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"

namespace game {

namespace {
// Without a running engine there is no registry to update (Instance logs that).
void ResyncGiftList() {
  if (ResourcesControlData* registry = ResourcesControlData::Instance()) registry->UpdateDataGift();
}
}  // namespace

void GiftHooks::Connect() { SaverData::onGiftListResync = &ResyncGiftList; }

void GiftHooks::Disconnect() { SaverData::onGiftListResync = nullptr; }

bool GiftHooks::IsConnected() {
  auto* target = SaverData::onGiftListResync.target<void (*)()>();
  return target && *target == &ResyncGiftList;
}

}  // namespace game
