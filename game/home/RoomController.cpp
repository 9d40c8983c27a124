/*
 * Rebuilds one room whenever it is enabled. The level reached decides the lock; an open room then
 * dresses its slots from the saved choices and sends out its guests. While enabled it also
 * listens: a hero skin change deals the guests anew, a decoration change redresses one slot with
 * the skin the event carries, and a camera focus puts the slots back to what is saved. Disabling
 * stops the guests and drops the listeners.
 */
#include "game/home/RoomController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Localization.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Logs.h"
#include "game/data/DataDecoration.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/RoomDecorations.h"
#include "game/data/RoomsDecorationData.h"
#include "game/data/SaverData.h"
#include "game/home/DecorationController.h"
#include "game/home/GuestController.h"

namespace game {

namespace {
// Null while there is no registry; callers then treat every slot as having no entry.
const RoomsDecorationData* Catalogue() {
  ResourcesControlData* registry = ResourcesControlData::Instance();
  return registry ? &registry->RoomData() : nullptr;
}
}  // namespace

// Rooms open 40 levels apart: room 2 is locked at level 79 and open at 80, while room 0 needs
// level 0.
bool RoomController::IsLocked() const { return SaverData::LevelUnlocked() < UnlockLevel(identity); }

// Null when no live decoration has that slot.
DecorationController* RoomController::Decoration(int slot) const {
  for (auto& d : decorations)
    if (DecorationController* deco = d.Get(); deco && deco->identityDecoration == slot) return deco;
  return nullptr;
}

void RoomController::Awake() {
  // A list that was filled beforehand is kept; just an empty one is gathered from the children.
  if (decorations.empty())
    for (DecorationController* d : gameObject()->GetComponentsInChildren<DecorationController>(true))
      decorations.emplace_back(d);
  if (guests.empty())
    for (GuestController* g : gameObject()->GetComponentsInChildren<GuestController>(true)) guests.emplace_back(g);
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
  // Must come before the updates: it switches every guest on in an open room, and UpdateGuest then
  // hides those left without a skin or path.
  LockRoom(locked);
  if (!locked) {
    UpdateAllFacilities();
    UpdateGuest();
  }
}

void RoomController::OnDisable() {
  // Ahead of the early return, so guests stop whether or not the room was listening.
  StopGuests();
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
    if (GuestController* guest = g.Get()) guest->gameObject()->SetActive(!isLock);
  if (engine::SpriteRenderer* back = bg.Get()) back->greyScale = isLock ? lockMaterial : defaulMaterial;
  if (engine::TextMesh* text = lockAtLevel.Get()) {
    text->gameObject()->SetActive(isLock);
    // Room 3 shows 120 here. The text is set for an open room too, but stays hidden.
    text->text = engine::Localization::Format("Level_Lock", std::to_string(UnlockLevel(identity)));
  }
  if (engine::GameObject* icon = lockIcon.Get()) icon->SetActive(isLock);
}

void RoomController::UpdateAllFacilities() {
  // The focus event reaches this without passing through OnEnable's lock check, so the lock is
  // tested again.
  if (IsLocked()) return;
  const RoomsDecorationData* catalogue = Catalogue();
  RoomDecorations& saved = SaverData::GetRoomData(identity);
  for (auto& d : decorations) {
    DecorationController* deco = d.Get();
    if (!deco) continue;
    const DecorationInfo* entry = catalogue ? catalogue->GetListSkin(identity, deco->identityDecoration) : nullptr;
    // A slot the catalogue does not know is logged and skipped, and the others are still dressed.
    if (!entry) {
      Logs::LogError("[RoomController] no catalogue entry for slot " + std::to_string(deco->identityDecoration));
      continue;
    }
    const DataDecoration& data = saved.GetDecoration(deco->identityDecoration);
    deco->UpdateFacility(entry, &data, true, false);
  }
}

void RoomController::UpdateFacility(const EventKey::UpdateDecoration& e) {
  // Every enabled room hears the event; the ones it does not name leave it.
  if (e.idRoomChange != identity) return;
  const RoomsDecorationData* catalogue = Catalogue();
  const DecorationInfo* entry = catalogue ? catalogue->GetListSkin(identity, e.idItemChange) : nullptr;
  // Built from the event instead of the save, so the slot shows the event's skin even if that was
  // not stored. UpdateAllFacilities brings the saved one back.
  DataDecoration data(e.idItemChange);
  data.idS = e.idSkinChange;
  for (auto& d : decorations)
    if (DecorationController* deco = d.Get(); deco && deco->identityDecoration == e.idItemChange)
      deco->UpdateFacility(entry, &data, false, false);
}

void RoomController::UpdateGuest() {
  // Every guest wears a different owned skin and walks a different path; the rest stay hidden.
  std::vector<int> skins = SaverData::GetAllSkin(0).value_or(std::vector<int>{});
  // Pointers into pathCanMove: erasing one below takes the path out of this draw and leaves the
  // room's own list whole.
  std::vector<const std::vector<engine::Vec3>*> paths;
  for (const ListPointMove& p : pathCanMove) paths.push_back(&p.Position);
  engine::Random& rng = engine::Engine::Get().random();
  const bool locked = IsLocked();
  for (auto& g : guests) {
    GuestController* guest = g.Get();
    if (!guest) continue;
    // Skins and paths are used up as guests take them. With three guests, two skins and five
    // paths, two guests walk and the third ends here. The lock counts too, since the skin event
    // also reaches locked rooms.
    if (locked || skins.empty() || paths.empty()) {
      guest->StopAction();
      guest->gameObject()->SetActive(false);
      continue;
    }
    const size_t path = size_t(rng.Range(0, int(paths.size())));
    const size_t skin = size_t(rng.Range(0, int(skins.size())));
    guest->gameObject()->SetActive(true);
    guest->SetSkin(0, skins[skin])->SetPath(*paths[path])->StartAction();
    // Removed after use, so no later guest in this pass draws the same path or the same skin
    // entry.
    paths.erase(paths.begin() + long(path));
    skins.erase(skins.begin() + long(skin));
  }
}

void RoomController::StopGuests() {
  for (auto& g : guests)
    if (GuestController* guest = g.Get()) guest->StopAction();
}

}  // namespace game
