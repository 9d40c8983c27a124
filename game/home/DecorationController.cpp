/*
 * Draws one decoration slot and turns a tap on it into a request to the shop and the camera.
 * UpdateFacility picks between the chosen skin and a black silhouette with its lock, price and
 * badge parts. Tap runs through a series of refusals, opens the rooms panel if needed and, for an
 * empty slot, dispatches the events that show and focus it. Both sides use the same unlock level,
 * computed from the room and slot numbers.
 */
#include "game/home/DecorationController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Localization.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Logs.h"
#include "game/data/DataDecoration.h"
#include "game/data/DecorationInfo.h"
#include "game/data/SaverData.h"
#include "game/data/SkinDecorationInfo.h"
#include "game/home/RoomController.h"
#include "game/home/RoomManager.h"
#include "game/ui/HomePanel.h"
#include "game/ui/ShowType.h"
#include "game/ui/UIManagerSystem.h"

namespace game {

namespace {
constexpr const char* kRoomPanel = "RoomPanel";

// A handle with nothing behind it is skipped, so a slot may lack any of its optional parts.
template <class T>
void Shown(const engine::Handle<T>& h, bool shown) {
  if (T* c = h.Get()) c->gameObject()->SetActive(shown);
}
void Shown(const engine::Handle<engine::GameObject>& h, bool shown) {
  if (engine::GameObject* go = h.Get()) go->SetActive(shown);
}
}  // namespace

RoomController* DecorationController::room() {
  if (!room_) room_ = engine::Handle<RoomController>(GetComponentInParent<RoomController>());
  return room_.Get();
}

// A slot without a room above it counts as part of room 0.
int DecorationController::RoomId() {
  RoomController* r = room();
  return r ? r->identity : 0;
}

bool DecorationController::IsLocked() {
  // Room 1, slot 2 needs level 40 + 10 + 5 = 55: it is locked at 54 and open at 55.
  return SaverData::LevelUnlocked() < UnlockLevel(RoomId(), identityDecoration);
}

void DecorationController::UpdateFacility(const DecorationInfo* decoResource, const DataDecoration* data,
                                          bool updateForDemo, bool demoToTest) {
  if (!decoResource) {
    Logs::LogError("Error");
    return;
  }
  if (decoResource->Identity() != identityDecoration) {
    Logs::LogError("Container: " + std::to_string(identityDecoration) + " - Data fill " +
                   std::to_string(decoResource->Identity()) + ". Shouldn't fill other decoration, Check again");
    return;
  }
  engine::SpriteRenderer* picture = renderer.Get();
  // An id of -1 means no skin. An id the resource does not know gives null and falls through to
  // the silhouette, as does demoToTest, whatever is saved.
  const SkinDecorationInfo* chosen =
      data && !demoToTest && data->idS != -1 ? decoResource->GetDecorationSkin(data->idS) : nullptr;
  if (data && !demoToTest && data->idS != -1 && !chosen)
    Logs::LogWarning("[DecorationController] slot " + std::to_string(identityDecoration) + " names unknown skin " +
                     std::to_string(data->idS) + "; drawn as not decorated");
  if (chosen) {
    gameObject()->SetName(decoResource->Name() + " - Skin " + std::to_string(data->idS));
    if (picture) {
      picture->sprite = chosen->Spr();
      picture->color = engine::Color::White();
    }
    Shown(btnBuy, false);
    Shown(newTag, false);
    Shown(txtCondition, false);
    Shown(lockEy, false);
    // Sparkles only when the skin differs from the last one remembered: going from -1 to 3
    // sparkles, and repeating 3 does not.
    if (updateForDemo && data->idS != lastItemId) {
      PlaySparkle();
      lastItemId = data->idS;
    }
    return;
  }
  lastItemId = data ? data->idS : -1;
  gameObject()->SetName(decoResource->Name() + " - Non skin");
  if (picture) {
    // The silhouette is the picture of skin 0, or of the first listed skin if there is no 0,
    // painted black. With no skins at all the sprite stays as it was.
    const SkinDecorationInfo* first = decoResource->GetDecorationSkin(0);
    if (!first && !decoResource->Skins().empty()) first = &decoResource->Skins().front();
    if (first) picture->sprite = first->Spr();
    picture->color = engine::Color{0, 0, 0, 1};
  }
  // A test view changes only the name and picture; badge, lock and button keep their state.
  if (demoToTest) return;

  const int roomId = RoomId();
  Shown(newTag, SaverData::IsLastItemUnlock(roomId, identityDecoration) && !SaverData::IsUnlockLastDecoration());
  const int level = UnlockLevel(roomId, identityDecoration);
  const bool locked = SaverData::LevelUnlocked() < level;
  Shown(txtBuy, !locked);
  Shown(txtCondition, locked);
  if (engine::TextMesh* t = txtCondition.Get()) t->text = engine::Localization::Format("Level_Lock", std::to_string(level));
  if (engine::SpriteRenderer* b = btnBuy.Get()) b->sprite = locked ? def : canBuy;
  Shown(lockEy, locked);
  // The button is shown even on a locked slot, because its picture tells the two states apart.
  Shown(btnBuy, true);
}

void DecorationController::PlaySparkle() {
  engine::GameObject* fx = par.Get();
  if (!fx) return;
  fx->SetActive(true);
  // A scale tween still running would fight the reset below, so it is stopped first. The sparkle
  // then grows from 0.2 to 1.2 in 0.35 seconds and is hidden at 0.9.
  engine::Tweens::Kill(fx->transform());
  fx->transform().SetLocalScale({0.2f, 0.2f, 1});
  engine::Tweens::Scale(fx->transform(), 1.2f, 0.35f);
  engine::Handle<engine::GameObject> keep(fx);
  engine::Tweens::DelayedCall(0.9f, [keep] {
    if (engine::GameObject* g = keep.Get()) g->SetActive(false);
  });
}

void DecorationController::OnPointerUp(const engine::PointerEvent& e) { Tap(e.position, e.pressPosition); }

void DecorationController::Tap(engine::Vec2 screen, engine::Vec2 pressScreen) {
  // A release away from where it went down was a pan.
  if (std::hypot(screen.x - pressScreen.x, screen.y - pressScreen.y) > tapSlop) return;
  if (engine::EventSystem::IsPointerOverUI(screen)) return;
  if (RoomManager::touchTypeRoom() == TouchTypeRoom::Scale) return;
  if (IsLocked() || RoomManager::IsLockOnOneDecoration()) return;
  if (RoomManager* home = RoomManager::Existing(); home && !home->switchedOn()) return;
  UIManagerSystem* ui = UIManagerSystem::Instance();
  // Without the rooms panel there would be no way back from a zoomed slot.
  if (!ui || !ui->HasTemplate(kRoomPanel)) {
    Logs::LogWarning("[DecorationController] the rooms panel is not available; slot tap ignored");
    return;
  }
  if (!RoomManager::OnShop()) {
    ui->Hide<HomePanel>();
    ui->HideAll();
    ui->ShowNamed(kRoomPanel, {}, ShowType::DissmissCurrent);
  }
  const DataDecoration& saved = SaverData::GetRoomData(RoomId()).GetDecoration(identityDecoration);
  // A slot that already has a skin goes no further than opening the panel.
  if (saved.idS != -1) return;
  SaverData::SetStepTutorial(2);
  // Set before the events go out; while it holds, the check above turns away taps on any slot.
  RoomManager::SetIsLockOnOneDecoration(true);
  auto& events = EventDispatcher::Instance();
  events.Dispatch(EventKey::ShowDecorationOnShop(RoomId(), identityDecoration));
  engine::Vec3 at = transform().localPosition();
  if (RoomController* r = room()) {
    // The slot sits under its room's slot group; both offsets count.
    engine::Transform* parent = transform().parent();
    // Local offsets are added up, without scale or rotation: slot (2, 1), group (1, 0) and room
    // (10, 0) give (13, 1). When the parent is the room itself it is skipped here, or it would
    // count twice.
    if (parent && parent != &r->transform()) at = at + parent->localPosition();
    at = at + r->transform().localPosition();
  }
  events.Dispatch(EventKey::FocusDecoToCamera(at, true));
}

}  // namespace game
