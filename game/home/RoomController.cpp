#include "game/home/RoomController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Logs.h"
#include "game/data/DataDecoration.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/RoomDecorations.h"
#include "game/data/RoomsDecorationData.h"
#include "game/data/SaverData.h"
#include "game/home/DecorationController.h"

namespace game {

namespace {
const RoomsDecorationData* Catalogue() {
  ResourcesControlData* registry = ResourcesControlData::Instance();
  return registry ? &registry->RoomData() : nullptr;
}
}  // namespace

bool RoomController::IsLocked() const { return SaverData::LevelUnlocked() < UnlockLevel(identity); }

DecorationController* RoomController::Decoration(int slot) const {
  for (auto& d : decorations)
    if (DecorationController* deco = d.Get(); deco && deco->identityDecoration == slot) return deco;
  return nullptr;
}

void RoomController::Awake() {
  if (decorations.empty())
    for (DecorationController* d : gameObject()->GetComponentsInChildren<DecorationController>(true))
      decorations.emplace_back(d);
}

void RoomController::OnEnable() {
  if (!listening_) {
    listening_ = true;
    auto& events = EventDispatcher::Instance();
    events.AddListener<EventKey::ChangeSkinHero>(this, &RoomController::UpdateGuest);
    events.AddListener<EventKey::UpdateDecoration>(this, &RoomController::UpdateFacility);
    events.AddListener<EventKey::FocusDecoToCamera>(this, &RoomController::OnFocus);
  }
  const bool locked = IsLocked();
  LockRoom(locked);
  if (!locked) {
    UpdateAllFacilities();
    UpdateGuest();
  }
}

void RoomController::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  auto& events = EventDispatcher::Instance();
  events.RemoveListener<EventKey::ChangeSkinHero>(this, &RoomController::UpdateGuest);
  events.RemoveListener<EventKey::UpdateDecoration>(this, &RoomController::UpdateFacility);
  events.RemoveListener<EventKey::FocusDecoToCamera>(this, &RoomController::OnFocus);
}

void RoomController::LockRoom(bool isLock) {
  for (auto& d : decorations)
    if (DecorationController* deco = d.Get()) deco->gameObject()->SetActive(!isLock);
  for (auto& g : guests)
    if (engine::Component* guest = g.Get()) guest->gameObject()->SetActive(!isLock);
  if (engine::SpriteRenderer* back = bg.Get()) back->greyScale = isLock ? lockMaterial : defaulMaterial;
  if (engine::TextMesh* text = lockAtLevel.Get()) {
    text->gameObject()->SetActive(isLock);
    text->text = "LEVEL " + std::to_string(UnlockLevel(identity));
  }
  if (engine::GameObject* icon = lockIcon.Get()) icon->SetActive(isLock);
}

void RoomController::UpdateAllFacilities() {
  if (IsLocked()) return;
  const RoomsDecorationData* catalogue = Catalogue();
  RoomDecorations& saved = SaverData::GetRoomData(identity);
  for (auto& d : decorations) {
    DecorationController* deco = d.Get();
    if (!deco) continue;
    const DecorationInfo* entry = catalogue ? catalogue->GetListSkin(identity, deco->identityDecoration) : nullptr;
    if (!entry) {
      Logs::LogError("[RoomController] no catalogue entry for slot " + std::to_string(deco->identityDecoration));
      continue;
    }
    const DataDecoration& data = saved.GetDecoration(deco->identityDecoration);
    deco->UpdateFacility(entry, &data, true, false);
  }
}

void RoomController::UpdateFacility(const EventKey::UpdateDecoration& e) {
  if (e.idRoomChange != identity) return;
  const RoomsDecorationData* catalogue = Catalogue();
  const DecorationInfo* entry = catalogue ? catalogue->GetListSkin(identity, e.idItemChange) : nullptr;
  DataDecoration data(e.idItemChange);
  data.idS = e.idSkinChange;
  for (auto& d : decorations)
    if (DecorationController* deco = d.Get(); deco && deco->identityDecoration == e.idItemChange)
      deco->UpdateFacility(entry, &data, false, false);
}

void RoomController::UpdateGuest() {
  // Guests walk once their controllers exist; until then the rooms have none to deal.
  for (auto& g : guests)
    if (engine::Component* guest = g.Get()) guest->gameObject()->SetActive(false);
}

}  // namespace game
