#include "game/home/PetControllerStay.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/core/EventDispatcher.h"
#include "game/data/ListPetsHardData.h"
#include "game/data/PetHardData.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"
#include "game/home/PetController.h"
#include "game/home/PetLoader.h"

namespace game {

namespace {
// The tower's own side columns run down to the floor; a step of the floor is something a level puts there.
bool IsTowerColumn(const engine::RaycastHit2D& h) {
  const std::string& n = h.collider->gameObject()->name();
  return n == "LeftColumn" || n == "RightColumn";
}

// The first thing a thin box meets along the floor from x = start, 0 when nothing.
float FloorEdge(float start, float dir, uint32_t mask) {
  for (const engine::RaycastHit2D& h :
       engine::Physics2D::BoxCastAll({start, PetControllerStay::kCastY}, {1, 0.1f}, 0, {dir, 0}, 10, mask))
    if (h.collider && !IsTowerColumn(h)) return h.point.x;
  return 0;
}
}  // namespace

void PetControllerStay::Awake() {
  if (!skeleton) skeleton = engine::Handle<engine::SkeletonAnimation>(GetComponentInChildren<engine::SkeletonAnimation>(true));
  if (!_groundLayer) _groundLayer = PetController::GroundMask();
}

engine::GameObject* PetControllerStay::Mesh() const {
  if (engine::GameObject* m = mesh.Get()) return m;
  engine::SkeletonAnimation* s = skeleton.Get();
  return s ? s->gameObject() : nullptr;
}

void PetControllerStay::OnEnable() {
  if (listening_) return;
  listening_ = true;
  auto& events = EventDispatcher::Instance();
  events.AddListener<EventKey::StartNewLevel>(this, &PetControllerStay::OnStartNewLevel);
  events.AddListener<EventKey::TurnOff>(this, &PetControllerStay::OnTurnOff);
}

void PetControllerStay::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  auto& events = EventDispatcher::Instance();
  events.RemoveListener<EventKey::StartNewLevel>(this, &PetControllerStay::OnStartNewLevel);
  events.RemoveListener<EventKey::TurnOff>(this, &PetControllerStay::OnTurnOff);
}

void PetControllerStay::OnTurnOff() {
  if (engine::GameObject* m = Mesh()) m->SetActive(false);
}

engine::Vec3 PetControllerStay::ChooseSpot(int petId) const {
  const float a = FloorEdge(-5, 1, _groundLayer);
  const float b = FloorEdge(5, -1, _groundLayer);
  std::vector<engine::Vec3> spots;
  if (a < -1 && std::fabs(a) <= 2) spots.push_back({a - 0.5f, kFloorY, 0});
  if (b > 1 && std::fabs(b) <= 2) spots.push_back({b + 0.5f, kFloorY, 0});
  if (spots.empty()) spots = PetController::PerchesFromAbove(_groundLayer);
  engine::Vec3 at{-5, kFloorY, 0};
  if (!spots.empty()) at = spots[size_t(engine::Engine::Get().random().Range(0, int(spots.size())))];
  if (petId == PetLoader::kFairyPet) at.y += kFairyLift;
  return at;
}

void PetControllerStay::Place() {
  const int pet = SaverData::CurrentPetSelect();
  ResourcesControlData* registry = ResourcesControlData::Instance();
  const PetHardData* data = registry && pet >= 0 ? registry->Pets().GetPetDataID(pet) : nullptr;
  // Pets with wings fly: the flying pet takes this level.
  const bool stands = data && data->Fly().empty();
  if (!stands) {
    // The whole pet goes, its display too, or that would bring the rig back.
    gameObject()->SetActive(false);
    return;
  }
  if (engine::GameObject* m = Mesh()) m->SetActive(true);
  engine::Vec3 at = ChooseSpot(pet);
  at.z = transform().position().z;
  transform().SetPosition(at);
  // Turned towards the middle of the tower.
  transform().SetLocalEulerAngles({0, at.x > 0 ? 180.0f : 0.0f, 0});
}

}  // namespace game
