/*
 * Drives the sprite of a guest from two things kept from the current skin, a still portrait and a
 * list of run frames. SetSkin fills both, Run and Idle switch between them through running_, and
 * Update turns elapsed time into calls of ShowFrame. A skin change during a run carries on running
 * with the new frames.
 */
#include "game/home/GuestAnimController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Logs.h"
#include "game/data/HeroesHardData.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SkinInfo.h"

namespace game {

void GuestAnimController::Awake() {
  if (!renderer) renderer = engine::Handle<engine::SpriteRenderer>(GetComponentInChildren<engine::SpriteRenderer>(true));
}

bool GuestAnimController::SkinChanged(int hero, int index) {
  ResourcesControlData* registry = ResourcesControlData::Instance();
  const SkinInfo* skin = registry ? registry->Heroes().GetSkinDataHero(hero, index) : nullptr;
  if (!skin) {
    Logs::LogError("[GuestAnimController] no skin " + std::to_string(index) + " of hero " + std::to_string(hero));
    return false;
  }
  SetSkin(*skin);
  return true;
}

void GuestAnimController::SetSkin(const SkinInfo& skin) {
  icon = skin.icon;
  runAnim = skin.runAnim;
  // ShowFrame steps before it draws, so -1 makes frame 0 the first one shown.
  indexCount = -1;
  timer_ = 0;
  if (running_) ShowFrame();
  else Idle();
}

void GuestAnimController::Idle() {
  running_ = false;
  if (engine::SpriteRenderer* r = renderer.Get()) r->sprite = icon;
}

void GuestAnimController::Run() {
  // Frames only play while the guest is shown; a skin without frames keeps its portrait.
  if (!gameObject()->activeInHierarchy() || runAnim.empty()) return;
  running_ = true;
  timer_ = 0;
  ShowFrame();
}

void GuestAnimController::Clear() {
  running_ = false;
  indexCount = -1;
  icon.clear();
  runAnim.clear();
  if (engine::SpriteRenderer* r = renderer.Get()) r->sprite.clear();
}

void GuestAnimController::ShowFrame() {
  if (runAnim.empty()) return;
  // With 4 frames the index goes 2, 3, 0; the modulo is why an empty list must return first.
  indexCount = (indexCount + 1) % int(runAnim.size());
  if (engine::SpriteRenderer* r = renderer.Get()) r->sprite = runAnim[size_t(indexCount)];
}

void GuestAnimController::Update() {
  if (!running_) return;
  timer_ += engine::Time::deltaTime();
  // A slow tick catches up here: 0.2 s passes two frames of 1/12 s and leaves about 0.03 s for the
  // next tick.
  while (timer_ >= kFrameTime) {
    timer_ -= kFrameTime;
    ShowFrame();
  }
}

}  // namespace game
