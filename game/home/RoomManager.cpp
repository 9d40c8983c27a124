/*
 * Switches the home on and off around levels and lets the player drag and zoom it. The camera
 * stays still: every move, whether a tween or a finger, changes this object's own position and
 * scale. SwitchOn rebuilds the rooms and BackToInit glides to the newest open one; FocusToDeco
 * moves in on a decoration or back out to the aimed room. Update handles fingers and wheel just in
 * the shop and while unlocked, and kills running tweens first so the two do not fight over the
 * transform.
 */
#include "game/home/RoomManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "game/core/EventDispatcher.h"
#include "game/data/SaverData.h"
#include "game/home/PetLoader.h"
#include "game/home/RoomController.h"
#include "game/level/LevelManager.h"

namespace game {

// Shared by the class, so these values outlive any single home object until ResetShared clears
// them.
TouchTypeRoom RoomManager::touchType_ = TouchTypeRoom::None;
bool RoomManager::onShop_ = false;
bool RoomManager::isLock_ = false;

namespace {
constexpr float kMoveSeconds = 0.5f;
// The home that woke last; a handle, so it does not keep the object alive.
engine::Handle<RoomManager> g_home;

bool Live(const engine::Touch& t) {
  return t.phase != engine::PointerPhase::Ended && t.phase != engine::PointerPhase::Canceled;
}
}  // namespace

void RoomManager::ResetShared() {
  touchType_ = TouchTypeRoom::None;
  onShop_ = false;
  isLock_ = false;
}

// Null when there is no home, so callers have to check.
RoomManager* RoomManager::Existing() { return g_home.Get(); }

// The 40 must match RoomController::UnlockLevel. With five rooms, level 95 gives room 2 and level
// 400 is cut from 10 to 4. With no rooms the result is 0, for which Room returns null.
int RoomManager::lastRoomAim() const {
  const int newest = SaverData::LevelUnlocked() / 40;
  return std::max(0, std::min(newest, int(rooms.size()) - 1));
}

// One axis is enough, as SetScale writes the same value to all three.
float RoomManager::currentScale() const { return transform().localScale().x; }

RoomController* RoomManager::Room(int index) const {
  if (index < 0 || index >= int(rooms.size())) return nullptr;
  return rooms[size_t(index)].Get();
}

void RoomManager::Awake() {
  g_home = engine::Handle<RoomManager>(this);
  if (rooms.empty())
    for (RoomController* r : gameObject()->GetComponentsInChildren<RoomController>(true))
      rooms.emplace_back(r);
  // Room takes an index, yet aimRoom may come from an event's room id. Sorting by identity makes
  // the two agree as long as the ids run 0, 1, 2 without gaps.
  std::sort(rooms.begin(), rooms.end(), [](const auto& a, const auto& b) {
    return a.Get() && b.Get() && a->identity < b->identity;
  });
  // The pet view stands over the home, at a fixed spot of the screen however the home moves.
  if (!homePet && engine::Resources::Exists(kHomePetTemplate))
    if (engine::GameObject* pet = engine::Resources::Instantiate(kHomePetTemplate, nullptr))
      homePet = engine::Handle<PetLoader>(pet->GetComponent<PetLoader>());
  // The home opens and closes with the levels for as long as it exists.
  auto& events = EventDispatcher::Instance();
  // Kept apart from the listeners in SwitchOn, because OpenHome has to be heard while the home is
  // off.
  events.AddListener<EventKey::OpenHome>(this, &RoomManager::OnOpenHome);
  events.AddListener<EventKey::StartNewLevel>(this, &RoomManager::OnStartNewLevel);
}

void RoomManager::Start() {
  if (const engine::Camera* cam = engine::Camera::main()) {
    const float halfW = cam->HalfWidth();
    const float aspect = halfW > 0 && cam->orthographicSize > 0 ? halfW / cam->orthographicSize : 9.0f / 16.0f;
    // The view counts as 6 wide whatever the screen; the height follows from the aspect, so 9:16
    // gives about 10.67.
    sizeCamera = {6, 6 / aspect};
  }
  // A scene reloaded on the way into a level must not lay the rooms (and their slot colliders) over it.
  LevelManager* levels = LevelManager::HasInstance() ? LevelManager::Instance() : nullptr;
  if (levels && levels->LevelGo()) {
    // SwitchOff returns at once when on_ is false, so it is set first to make the rooms really go
    // dark.
    on_ = true;
    SwitchOff();
  } else if (!on_) {
    SwitchOn();
  }
}

void RoomManager::OnDestroy() {
  SwitchOff();
  // The pet view is created without a parent, so it would not go away together with this object.
  if (PetLoader* pet = homePet.Get()) engine::Destroy(pet->gameObject());
  auto& events = EventDispatcher::Instance();
  events.RemoveListener<EventKey::OpenHome>(this, &RoomManager::OnOpenHome);
  events.RemoveListener<EventKey::StartNewLevel>(this, &RoomManager::OnStartNewLevel);
  // Another home may have registered itself already; its handle must survive this one's end.
  if (g_home.Get() == this) g_home = {};
}

void RoomManager::SwitchOn() {
  // Just the listeners are guarded. A repeated call still rebuilds the rooms and returns to the
  // start view.
  if (!on_) {
    on_ = true;
    auto& events = EventDispatcher::Instance();
    events.AddListener<EventKey::ShowDecorationOnShop>(this, &RoomManager::AimRoom);
    events.AddListener<EventKey::FocusDecoToCamera>(this, &RoomManager::FocusToDeco);
    events.AddListener<EventKey::BackRoom>(this, &RoomManager::OnBackRoom);
  }
  if (PetLoader* pet = homePet.Get()) pet->gameObject()->SetActive(true);
  // Rooms rebuild themselves from the saved choices as they come on.
  for (auto& r : rooms)
    if (RoomController* room = r.Get()) {
      // Off, then on: a room that is already active would not get its OnEnable, which is where it
      // rebuilds itself.
      room->gameObject()->SetActive(false);
      room->gameObject()->SetActive(true);
    }
  BackToInit(true);
}

void RoomManager::SwitchOff() {
  if (!on_) return;
  on_ = false;
  auto& events = EventDispatcher::Instance();
  events.RemoveListener<EventKey::ShowDecorationOnShop>(this, &RoomManager::AimRoom);
  events.RemoveListener<EventKey::FocusDecoToCamera>(this, &RoomManager::FocusToDeco);
  events.RemoveListener<EventKey::BackRoom>(this, &RoomManager::OnBackRoom);
  // A tween still under way would go on moving a home that is switched off.
  KillMoves();
  touchType_ = TouchTypeRoom::None;
  for (auto& r : rooms)
    if (RoomController* room = r.Get()) room->gameObject()->SetActive(false);
  if (PetLoader* pet = homePet.Get()) pet->gameObject()->SetActive(false);
  for (auto& o : otherObject)
    if (engine::GameObject* go = o.Get()) go->SetActive(false);
  ShowHand(false);
}

void RoomManager::KillMoves() { engine::Tweens::Kill(transform()); }

void RoomManager::ShowHand(bool shown) {
  if (engine::GameObject* hand = handPlay.Get()) hand->SetActive(shown);
}

// Just remembers the room; the home moves there on the next FocusToDeco that does not aim at a
// decoration.
void RoomManager::AimRoom(const EventKey::ShowDecorationOnShop& e) { aimRoom = e.idRoom; }

// With true, aims at the newest open room, glides there and hides the other objects. With false,
// it just shows those objects again and leaves position and scale alone.
void RoomManager::BackToInit(bool isLock) {
  if (isLock) {
    aimRoom = lastRoomAim();
    KillMoves();
    if (RoomController* room = Room(aimRoom)) {
      const engine::Vec3 p = room->transform().localPosition();
      engine::Tweens::LocalMove(transform(), {-p.x, 2 - p.y, -p.z}, kMoveSeconds);
    }
    engine::Tweens::Scale(transform(), initScale, kMoveSeconds);
    ShowHand(false);
  }
  for (auto& o : otherObject)
    if (engine::GameObject* go = o.Get()) go->SetActive(!isLock);
}

// Aiming zooms to 3 on the decoration; otherwise the view goes to 1.3 on the aimed room, or on the
// newest open one if that index has no room.
void RoomManager::FocusToDeco(const EventKey::FocusDecoToCamera& e) {
  engine::Vec3 p = e.LocalPositionDeco;
  float s = 3;
  if (!e.isAim) {
    s = 1.3f;
    // A room that is not there (none aimed yet) keeps the home where it is.
    RoomController* room = Room(aimRoom);
    if (!room) room = Room(lastRoomAim());
    if (!room) return;
    p = room->transform().localPosition();
  }
  KillMoves();
  // A local point p sits at position + s * p, so this target brings it to x = 0, y = 0.5. For p =
  // (2, 1) and s = 3 the home goes to (-6, -2.5): -6 + 6 = 0 and -2.5 + 3 = 0.5.
  engine::Tweens::LocalMove(transform(), {-s * p.x, 0.5f - s * p.y, -s * p.z}, kMoveSeconds);
  engine::Tweens::Scale(transform(), s, kMoveSeconds);
  ShowHand(!e.isAim && SaverData::LevelUnlocked() >= 5 && SaverData::StepTutorial() == 1);
}

// Returns the relative change that was really applied: 1 to 1.5 gives 0.5. At a limit it gives 0,
// so ZoomAbout does not shift the home when the scale cannot change.
float RoomManager::SetScale(float s) {
  const float old = currentScale();
  const float next = std::clamp(s, scaleLimit.x, scaleLimit.y);
  transform().SetLocalScale({next, next, next});
  return old != 0 ? (next - old) / old : 0;
}

// The limits grow with the scale, so the scale has to be set first. If sizeRoom.x were 5,
// sizeCamera.x 6 and the scale 2, x could run from -7 to 7.
void RoomManager::SetPosition(float x, float y) {
  const float scale = currentScale();
  positionCanMove = {std::fabs(sizeRoom.x * scale - sizeCamera.x * 0.5f),
                     std::fabs(sizeRoom.y * scale - sizeCamera.y * 0.5f)};
  transform().SetLocalPosition({std::clamp(x, -positionCanMove.x, positionCanMove.x),
                                std::clamp(y, -positionCanMove.y, positionCanMove.y), 0});
}

// Going from scale 1 to 1.5 with the home at x = 1 and the pivot at 3 moves the home to 1 + 0.5 *
// (1 - 3) = 0. The point under the pivot, local 2, is then at 0 + 1.5 * 2 = 3 as before. At the
// edge the clamp in SetPosition takes precedence.
void RoomManager::ZoomAbout(float newScale, engine::Vec2 pivot) {
  const float ratio = SetScale(newScale);
  const engine::Vec3 pos = transform().localPosition();
  // The point under the pivot stays put.
  SetPosition(pos.x + ratio * (pos.x - pivot.x), pos.y + ratio * (pos.y - pivot.y));
}

void RoomManager::Update() {
  // Presses that begin on the interface belong to it, for as long as they last.
  std::vector<const engine::Touch*> live;
  // Runs even when the home is off or locked, so a press that began on the interface stays ignored
  // if the shop opens while it is held.
  for (const engine::Touch& t : engine::Input::touches()) {
    if (t.phase == engine::PointerPhase::Began && engine::EventSystem::IsPointerOverUI(t.position))
      ignoredFingers_.insert(t.fingerId);
    if (!Live(t)) continue;
    if (!ignoredFingers_.count(t.fingerId)) live.push_back(&t);
  }
  // Ids of ended presses are dropped, or a later press with the same id would be ignored too.
  std::erase_if(ignoredFingers_, [](int id) {
    const engine::Touch* t = engine::Input::FindTouch(id);
    return !t || !Live(*t);
  });

  if (!on_ || !onShop_ || isLock_) return;

  const float wheel = engine::Input::mouseScrollDelta();
  // The wheel counts just when no finger is working on the home.
  if (wheel != 0 && live.empty() && !engine::EventSystem::IsPointerOverUI(engine::Input::mousePosition())) {
    KillMoves();
    const engine::Vec3 at = engine::Input::ScreenToWorld(engine::Input::mousePosition());
    ZoomAbout(currentScale() + wheelStep * wheel, {at.x, at.y});
  }

  // Forgets the gesture, so the next press starts from its own point and not from the last one.
  if (live.empty()) {
    lastDistance = -1;
    lastTouch = {0, 0};
    touchType_ = TouchTypeRoom::None;
    fingerId = -1;
    return;
  }
  KillMoves();
  if (live.size() == 1) {
    const engine::Vec3 w = engine::Input::ScreenToWorld(live[0]->position);
    const engine::Vec2 p{w.x, w.y};
    // A new drag or another finger starts with a zero step. Without this the home would jump when
    // one finger of a pinch is lifted and the other goes on as a drag.
    if (touchType_ != TouchTypeRoom::Move || fingerId != live[0]->fingerId) lastTouch = p;
    const engine::Vec3 pos = transform().localPosition();
    SetPosition(pos.x + p.x - lastTouch.x, pos.y + p.y - lastTouch.y);
    lastTouch = p;
    fingerId = live[0]->fingerId;
    touchType_ = TouchTypeRoom::Move;
    return;
  }
  // Two fingers or more: the first two make the pinch and further ones are ignored.
  const engine::Vec3 w0 = engine::Input::ScreenToWorld(live[0]->position);
  const engine::Vec3 w1 = engine::Input::ScreenToWorld(live[1]->position);
  const engine::Vec2 p0{w0.x, w0.y}, p1{w1.x, w1.y};
  const float d = std::hypot(p0.x - p1.x, p0.y - p1.y);
  // The first frame of a pinch has no earlier distance, so it zooms by nothing.
  if (touchType_ != TouchTypeRoom::Scale) lastDistance = d;
  // The scale follows the finger distance in world units one to one: from 2 to 2.5 apart takes
  // scale 1 to 1.5, before the limits. The pivot is the midpoint between the fingers.
  ZoomAbout(currentScale() + d - lastDistance, {(p0.x + p1.x) * 0.5f, (p0.y + p1.y) * 0.5f});
  lastDistance = d;
  fingerId = -1;
  touchType_ = TouchTypeRoom::Scale;
}

}  // namespace game
