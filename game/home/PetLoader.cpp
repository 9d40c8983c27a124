/*
 * Shows the selected pet. Refresh reads the saved choice and the catalogue, sets up rig, skin,
 * clips and effect, and starts from idle; Start, the new-level and skin events, and the return of
 * a menu view all lead there. Update then swaps between idle and transformed on one shared timer,
 * and Touch interrupts either with a short cry that ends back in idle. For menu views LateUpdate
 * keeps the pet at its screen spot and hides it while the room shop is open.
 */
#include "game/home/PetLoader.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Pool.h"
#include "engine/resources/Resources.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Logs.h"
#include "game/data/ListPetsHardData.h"
#include "game/data/PetHardData.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"
#include "game/data/SkinInfo.h"
#include "game/home/PetFlyAround.h"
#include "game/home/RoomManager.h"

namespace game {

namespace {
constexpr engine::Vec3 kEffectOffset{0, 0.7f, 0};
}

// The world rig wins over the menu rig when both are set.
engine::SkeletonAnimation* PetLoader::Rig() const {
  if (engine::SkeletonAnimation* a = skeletonA.Get()) return a;
  return skeletonG.Get();
}

engine::GameObject* PetLoader::RigObject() const {
  if (engine::GameObject* m = mesh.Get()) return m;
  engine::SkeletonAnimation* a = Rig();
  return a ? a->gameObject() : nullptr;
}

void PetLoader::Awake() {
  // Refresh calls this too, so the guard matters: a second pass could read baseScale from a rig
  // that is still enlarged by a transformation, and the size would grow from there.
  if (awake_) return;
  awake_ = true;
  if (!skeletonA && !skeletonG)
    skeletonA = engine::Handle<engine::SkeletonAnimation>(GetComponentInChildren<engine::SkeletonAnimation>(true));
  if (engine::GameObject* rig = RigObject()) baseScale = rig->transform().localScale().x;
  if (engine::SpriteRenderer* c = cry.Get()) c->gameObject()->SetActive(false);
  if (engine::GameObject* c = cryImg.Get()) c->SetActive(false);
}

void PetLoader::OnEnable() {
  // A menu view comes back after a level: the pet may have changed meanwhile (a level's gift).
  if (interfaceView && awake_) Refresh();
  if (listening_) return;
  listening_ = true;
  auto& events = EventDispatcher::Instance();
  events.AddListener<EventKey::StartNewLevel>(this, &PetLoader::OnStartNewLevel);
  events.AddListener<EventKey::ChangeSkinPet>(this, &PetLoader::OnChangeSkinPet);
}

void PetLoader::OnDisable() {
  // Done before the listening check, so a pending cry cannot fire on a disabled pet even when no
  // listeners were added.
  cryCall_.Kill();
  if (!listening_) return;
  listening_ = false;
  auto& events = EventDispatcher::Instance();
  events.RemoveListener<EventKey::StartNewLevel>(this, &PetLoader::OnStartNewLevel);
  events.RemoveListener<EventKey::ChangeSkinPet>(this, &PetLoader::OnChangeSkinPet);
}

void PetLoader::Start() { Refresh(); }

void PetLoader::ShowRig(bool shown) {
  if (engine::GameObject* rig = RigObject()) rig->SetActive(shown);
}

// Clearing shown_ also stops Update and Touch, and petId_ = -1 sends InterfacePosition back to the
// normal spot.
void PetLoader::Hide() {
  shown_ = false;
  petId_ = -1;
  cryCall_.Kill();
  ShowRig(false);
  if (engine::GameObject* d = desShop.Get()) d->SetActive(false);
  if (engine::SpriteRenderer* c = cry.Get()) c->gameObject()->SetActive(false);
  if (engine::GameObject* c = cryImg.Get()) c->SetActive(false);
  RecycleEffect();
}

void PetLoader::RecycleEffect() {
  if (engine::GameObject* e = effect_.Get()) engine::Pool::Recycle(e);
  // Forgotten once returned, so the same object is not handed to the pool twice.
  effect_.Reset();
}

// A missing rig, an empty name or a clip the rig does not have leaves the current animation as it
// is.
void PetLoader::Play(const std::string& anim, bool loop) {
  engine::SkeletonAnimation* rig = Rig();
  if (!rig || anim.empty() || !rig->valid()) return;
  if (!rig->skeletonData()->FindAnimation(anim)) return;
  rig->state().SetAnimation(0, anim, loop);
}

void PetLoader::SetRigScale(float s) {
  if (engine::GameObject* rig = RigObject()) {
    engine::Vec3 k = rig->transform().localScale();
    // Keeps a mirrored rig mirrored: at x = -1, a size of 1.5 gives x = -1.5 and y = 1.5. The
    // depth scale is left alone.
    const float sx = k.x < 0 ? -s : s;
    rig->transform().SetLocalScale({sx, s, k.z});
  }
}

// Can be called at any time and as often as needed: it cancels a running cry, resets the timer and
// replaces the old effect before showing the new state.
void PetLoader::Refresh() {
  Awake();
  const int pet = SaverData::CurrentPetSelect();
  ResourcesControlData* registry = ResourcesControlData::Instance();
  const PetHardData* data = registry && pet >= 0 ? registry->Pets().GetPetDataID(pet) : nullptr;
  if (!data) {
    // A negative id means no pet is selected and hides quietly; an id the catalogue does not know
    // is logged first.
    if (pet >= 0) Logs::LogError("[PetLoader] pet " + std::to_string(pet) + " is not in the catalogue");
    Hide();
    return;
  }
  const SkinInfo* skin = data->GetSkin(SaverData::CurrentSkinPetSelect());
  // A saved skin that is not found falls back to the pet's first one. With no skins at all this
  // stays null, so each use below checks it.
  if (!skin && !data->skins.empty()) skin = &data->skins.front();
  shown_ = true;
  petId_ = pet;
  // A cry left over from the previous pet would otherwise call ToIdle on the new one.
  cryCall_.Kill();
  ShowRig(true);
  if (engine::GameObject* d = desShop.Get()) d->SetActive(isShop);
  if (engine::SpriteRenderer* c = cry.Get()) {
    // An empty picture makes Touch ignore taps on this pet.
    c->sprite = skin ? skin->emotion : std::string();
    c->gameObject()->SetActive(false);
  }
  if (engine::GameObject* c = cryImg.Get()) c->SetActive(false);
  idleAnim = data->Idle();
  transformAnim = data->TransformAnim();
  scale = data->ScaleWhenTransform();
  if (engine::SkeletonAnimation* rig = Rig()) {
    // The skeleton is loaded again just when the asset changed or the rig is not valid; a mere
    // skin change keeps it.
    if (rig->skeletonDataAsset != data->skeletonData || !rig->valid()) {
      rig->skeletonDataAsset = data->skeletonData;
      rig->LoadSkeletonData(data->skeletonData);
    }
    if (skin && !skin->rigSkin.empty() && rig->skeletonData() && !rig->skeletonData()->skins.empty())
      rig->SetSkin(skin->rigSkin);
  }
  state = StatePet::Idle;
  timer = 0;
  // Undoes the enlargement in case the refresh came in the middle of a transformation.
  SetRigScale(baseScale);
  Play(idleAnim, true);
  // Only the hovering pet drifts about over the home.
  if (interfaceView)
    if (engine::GameObject* rig = RigObject())
      if (auto* drift = rig->GetComponent<PetFlyAround>()) drift->SetRunning(pet == kFairyPet);
  // The skin's own effect: the one spawned for an earlier skin or level goes back first.
  RecycleEffect();
  if (skin && !skin->effectInGame.empty()) {
    if (engine::Resources::Exists(skin->effectInGame)) {
      engine::GameObject* fx = engine::Pool::Spawn(skin->effectInGame, gameObject());
      if (fx) {
        fx->transform().SetLocalPosition(kEffectOffset);
        effect_ = engine::Handle<engine::GameObject>(fx);
      }
    } else {
      Logs::LogError("[PetLoader] no effect template " + skin->effectInGame);
    }
  }
  if (interfaceView) FollowScreen();
}

void PetLoader::ToTransform() {
  state = StatePet::Transform;
  timer = 0;
  if (engine::ParticleSystem* p = particle.Get()) p->Play();
  // Looped, because the state lasts for timeTranslate however short the clip is.
  Play(transformAnim, true);
  SetRigScale(baseScale * scale);
}

// After a tap the timer keeps its value and no sparkle plays. With timeIdle at 6, a tap 4 seconds
// into idle leaves 2 more seconds before the next transformation, as Update does not count while
// touched.
void PetLoader::ToIdle(bool fromTouched) {
  if (!fromTouched) {
    timer = 0;
    if (engine::ParticleSystem* p = particle.Get()) p->Play();
  }
  state = StatePet::Idle;
  SetRigScale(baseScale);
  Play(idleAnim, true);
}

void PetLoader::Update() {
  // Pets without a transformation clip stay in idle, and so do shop views and those with cycle
  // off.
  if (!shown_ || !cycle || isShop || state == StatePet::Touched || transformAnim.empty()) return;
  timer += engine::Time::deltaTime();
  if (state == StatePet::Idle && timer >= timeIdle)
    ToTransform();
  else if (state == StatePet::Transform && timer >= timeTranslate)
    ToIdle(false);
}

void PetLoader::Touch() {
  // A second tap during the cry is dropped, so the delayed call is not started twice.
  if (!shown_ || state == StatePet::Touched) return;
  engine::SpriteRenderer* c = cry.Get();
  if (!c || c->sprite.empty()) return;
  Play(idleAnim, true);
  state = StatePet::Touched;
  // Size and clip go back to idle before the rig is hidden, so it does not reappear enlarged.
  SetRigScale(baseScale);
  ShowRig(false);
  c->gameObject()->SetActive(true);
  engine::Handle<PetLoader> self(this);
  cryCall_ = engine::Tweens::DelayedCall(timeCry, [self] {
    PetLoader* p = self.Get();
    if (!p) return;
    if (engine::SpriteRenderer* cr = p->cry.Get()) cr->gameObject()->SetActive(false);
    if (p->shown_) p->ShowRig(true);
    p->ToIdle(true);
  });
  cryCall_.SetTarget(gameObject());
}

void PetLoader::OnPointerDown(const engine::PointerEvent&) { Touch(); }

// Goes by the pet on show, petId_, not by the saved selection.
engine::Vec2 PetLoader::InterfacePosition() const {
  if (petId_ != kFairyPet) return normalPos;
  return isShop ? fairyPosGShop : fairyPosG;
}

// Maps canvas units to the world around the camera. With orthographicSize 9.6, halfW is 5.4, so
// the spot (-380, 330) lands 3.8 left of the camera and 6.3 below it.
void PetLoader::FollowScreen() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const engine::Vec2 at = InterfacePosition();
  const engine::Vec3 c = cam->transform().position();
  const float halfH = cam->orthographicSize;
  const float halfW = halfH * kCanvasWidth / kCanvasHeight;
  const engine::Vec3 p{c.x + at.x / (kCanvasWidth / 2) * halfW, c.y - halfH + at.y / kCanvasHeight * 2 * halfH,
                       transform().position().z};
  transform().SetPosition(p);
}

void PetLoader::LateUpdate() {
  if (!interfaceView) return;
  // The menu views stay out of the way while the rooms panel works on the home.
  const bool visible = shown_ && !RoomManager::OnShop();
  // While touched, the rig is hidden on purpose by Touch, so its visibility is left alone until
  // the cry ends.
  if (engine::GameObject* rig = RigObject())
    if (state != StatePet::Touched && rig->activeSelf() != visible) rig->SetActive(visible);
  if (visible) FollowScreen();
}

}  // namespace game
