/*
 * Turns a timer into a two-state fire cycle and, while the fire is on, finds what it reaches.
 * Awake collects the particle systems, Start records their authored speeds, and Update runs the
 * check and then the switch between states. BurnCheck first measures how far the flame gets, then
 * sweeps that length for things to burn.
 */
#include "game/hazards/DragonHead.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/level/GameTag.h"
#include "game/level/IBurn.h"

namespace game {

void DragonHead::Awake() {
  if (!anim) anim = GetComponentInChildren<engine::Animator>(true);
  // A list that is already filled is kept; the search is a fallback and takes inactive children
  // too.
  if (pars.empty() && particleFlame)
    for (engine::ParticleSystem* ps : particleFlame->GetComponentsInChildren<engine::ParticleSystem>(true))
      pars.emplace_back(ps);
}

void DragonHead::Start() {
  curve.clear();
  // An empty handle still gets an entry, so `curve` and `pars` share one index in BurnCheck.
  for (auto& h : pars) curve.push_back(h ? h->startSpeed : engine::ParticleRange{});
  for (auto& h : pars)
    if (h) h->Stop();
  Play(idleAnim);
}

void DragonHead::Play(const std::string& state) {
  if (auto* a = anim.Get()) a->Play(state);
}

void DragonHead::Update() {
  // The check comes before the switch, so the first burn falls on the frame after the fire starts.
  if (isActive) BurnCheck();
  if (isActive && timer > timeStay) {
    isActive = false;
    timer = 0;
    for (auto& h : pars)
      if (h) h->Stop();
    Play(idleAnim);
  } else if (!isActive && timer > timeRest) {
    isActive = true;
    timer = 0;
    for (auto& h : pars)
      if (h) h->Play();
    Play(fireAnim);
  }
  timer += engine::Time::deltaTime();
}

void DragonHead::BurnCheck() {
  const float s = isRight ? 1.0f : -1.0f;
  engine::Vec3 p = transform().position();
  engine::Vec2 origin{p.x + s * (0.1f + boxSize.x), p.y};
  engine::Vec2 dir{s, 0};
  engine::RaycastHit2D block = engine::Physics2D::BoxCast(origin, boxSize * 0.1f, 0, dir, maxSize, layerBlock);
  reach_ = block ? block.distance : maxSize;
  const float k = maxSize > 0 ? reach_ / maxSize : 0;
  // Scaled from the recorded speeds, since scaling the current ones would shrink them further each
  // frame. A wall at 1.75 of 3.5 gives k = 0.5, so a speed range of 2 to 4 becomes 1 to 2.
  for (size_t i = 0; i < pars.size() && i < curve.size(); ++i)
    if (auto* ps = pars[i].Get()) ps->startSpeed = engine::ParticleRange(curve[i].min * k, curve[i].max * k);
  // The sweep moves the box's centre; stopping half a width short puts its front edge at the
  // flame's reach.
  result = engine::Physics2D::BoxCastAll(origin, boxSize, 0, dir, reach_ - boxSize.x * 0.5f, layerBlockCheck);
  for (const engine::RaycastHit2D& hit : result) {
    engine::GameObject* own = nullptr;
    engine::GameObject* body = nullptr;
    TouchedObjects(hit.collider, own, body);
    // The body's object decides the tag when there is one, otherwise the collider's own; coins are
    // passed over.
    engine::GameObject* tagged = body ? body : own;
    if (tagged && tagged->CompareTag(GameTag::Coin)) continue;
    if (IBurn* b = FindOnTouched<IBurn>(hit.collider)) b->OnBurn();
  }
}

}  // namespace game
