#include "game/presentation/FeedbackFx.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Pool.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/SoundManager.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/PullBar.h"
#include "game/presentation/CameraShake.h"

namespace game {

bool FeedbackFx::enabled = true;

namespace {

constexpr float kKnobPunch = 0.35f;       // the knob swells by this much as it pops
constexpr float kKnobPunchSeconds = 0.2f;
constexpr float kStarsAbove = 0.45f;      // over the victim's middle

float Degrees(engine::Vec2 v) { return std::atan2(v.y, v.x) * 57.29578f; }

engine::GameObject* ParentOf(engine::Component& c) {
  engine::Transform* p = c.transform().parent();
  return p ? p->gameObject() : nullptr;
}

// A float from 1 to 0 in real time, handed to `apply` each step; it dies with `target`.
void FadeOut(engine::GameObject* target, float seconds, std::function<void(float)> apply) {
  auto value = std::make_shared<float>(1.0f);
  apply(1.0f);
  engine::TweenHandle h = engine::Tweens::To([value] { return *value; },
                     [value, apply](float v) {
                       *value = v;
                       apply(v);
                     },
                     0.0f, seconds)
      .SetEase(engine::Ease::OutQuad)
      .SetUpdate(true);
  if (target) h.SetTarget(target);
}

}  // namespace

void FeedbackFx::PlaySound(const std::string& name) {
  if (!enabled) return;
  SoundManager* s = SoundManager::Instance();
  if (!s) return;
  if (auto clip = engine::AudioSystem::FindClip(name)) s->PlayLayered(std::move(clip));
}

engine::GameObject* FeedbackFx::Spawn(const std::string& templatePath, engine::Vec3 at, engine::GameObject* parent,
                                      float life) {
  if (!enabled) return nullptr;
  engine::GameObject* fx = engine::Pool::Spawn(templatePath, at, {}, parent);
  if (!fx) return nullptr;
  // A pooled trail still holds the ribbon of its last use.
  for (engine::TrailRenderer* t : fx->GetComponentsInChildren<engine::TrailRenderer>()) t->Clear();
  for (engine::ParticleSystem* ps : fx->GetComponentsInChildren<engine::ParticleSystem>()) ps->Play();
  // Recycling kills this call, so an effect recycled with its parent is never recycled twice.
  engine::Handle<engine::GameObject> keep(fx);
  engine::Tweens::DelayedCall(life, [keep] {
    if (engine::GameObject* g = keep.Get()) engine::Pool::Recycle(g);
  }).SetTarget(fx);
  return fx;
}

void FeedbackFx::PinPulled(PullBar& pin) {
  if (!enabled) return;
  // Speed lines either side of the pin, from its far end, through the room the pin leaves.
  engine::Transform& t = pin.transform();
  const engine::Vec3 tail = t.TransformPoint({pin.sizeBar.x, 0, 0});
  if (engine::GameObject* trail = Spawn(kPinWhoosh, {tail.x, tail.y, tail.z - 0.5f}, pin.gameObject()))
    trail->transform().SetLocalEulerAngles({0, 0, 0});
  if (engine::GameObject* knob = pin.subPullBar.Get()) {
    const engine::Vec3 k = knob->transform().position();
    Spawn(kKnobPop, {k.x, k.y, k.z - 1}, ParentOf(pin));
    engine::Tweens::PunchScale(knob->transform(), {kKnobPunch, kKnobPunch, 0}, kKnobPunchSeconds, 4, 0.5f)
        .SetUpdate(true);
  }
  PlaySound(kSoundPull);
}

void FeedbackFx::PinBlocked(PullBar& pin, engine::Vec2 at) {
  if (!enabled) return;
  Spawn(kDustPuff, {at.x, at.y, -1}, ParentOf(pin));
  if (engine::SpriteRenderer* r = pin.renderer.Get()) {
    // A few swings of the picture about its rest angle, dying out.
    engine::Handle<engine::GameObject> pic(r->gameObject());
    const engine::Vec3 rest = pin.curRotation;
    FadeOut(r->gameObject(), kWobbleSeconds, [pic, rest](float left) {
      engine::GameObject* g = pic.Get();
      if (!g) return;
      engine::Transform* p = &g->transform();
      const float swing = std::sin((1 - left) * 3.14159265f * 6) * kWobbleDegrees * left;
      p->SetLocalEulerAngles({rest.x, rest.y, rest.z + swing});
    });
  }
  PlaySound(kSoundBlocked);
}

void FeedbackFx::RopeCut(engine::Vec2 anchor, engine::Vec2 hung, engine::Vec2 at, engine::GameObject* parent) {
  if (!enabled) return;
  engine::GameObject* fx = Spawn(kRopeSnap, {at.x, at.y, -1}, parent);
  if (fx) {
    // The two ends spring apart along the rope, towards what each still hangs from, and fade.
    struct End {
      const char* name;
      engine::Vec2 towards;
    };
    for (const End& e : {End{"EndAnchor", anchor}, End{"EndHung", hung}}) {
      engine::Transform* end = fx->transform().Find(e.name);
      if (!end) continue;
      engine::Vec2 dir = (e.towards - at).Normalized();
      if (dir.SqrLength() < 0.5f) dir = {0, 1};
      end->SetLocalPosition({0, 0, 0});
      end->SetEulerAngles({0, 0, Degrees(dir)});
      engine::Handle<engine::GameObject> h(end->gameObject());
      engine::Handle<engine::SpriteRenderer> spr(end->gameObject()->GetComponent<engine::SpriteRenderer>());
      FadeOut(fx, kRecoilSeconds, [h, spr, dir](float left) {
        const float out = (1 - left * left) * kRecoil;  // fast off the cut, slowing
        if (engine::GameObject* g = h.Get()) g->transform().SetLocalPosition({dir.x * out, dir.y * out, 0});
        if (engine::SpriteRenderer* s = spr.Get()) s->color.a = left;
      });
    }
  }
  PlaySound(kSoundSnap);
}

void FeedbackFx::Killed(engine::Component& victim) {
  if (!enabled) return;
  std::vector<engine::Handle<engine::SpriteRenderer>> pictures;
  for (engine::SpriteRenderer* r : victim.gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
    pictures.emplace_back(r);
  // Not tied to the victim: a death that kills the victim's own tweens must not leave it white.
  FadeOut(nullptr, kFlashSeconds, [pictures](float left) {
    for (const auto& p : pictures)
      if (engine::SpriteRenderer* r = p.Get()) r->flash = left;
  });
  const engine::Vec3 v = victim.transform().position();
  Spawn(kKillStars, {v.x, v.y + kStarsAbove, v.z - 1}, ParentOf(victim));
  CameraShake::ShakeMain(kShakeStrength, kShakeSeconds);
  PlaySound(kSoundKill);
}

void FeedbackFx::Won() {
  if (!enabled) return;
  engine::Camera* cam = engine::Camera::main();
  LevelManager* lm = LevelManager::Instance();
  LevelData* level = lm ? lm->curLvlGO.Get() : nullptr;
  if (!cam || !level) return;
  const engine::Vec3 c = cam->transform().position();
  Spawn(kConfetti, {c.x, c.y + cam->orthographicSize * 0.3f, -2}, level->gameObject(), kConfettiLife);
  PlaySound(kSoundConfetti);
}

}  // namespace game
