#include "game/level/Bar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/LevelLayers.h"

namespace game {

namespace {
// The strip sits a hair behind its bar: the pointer picks the nearest collider, and a press on the bar
// must reach the bar's own object (a slider's touch relay), not the strip that nobody listens on.
constexpr float kStripDepth = 0.01f;
}  // namespace

float Bar::AngleZ() const {
  float a = std::fmod(transform().eulerAngles().z, 360.0f);
  if (!std::isfinite(a)) return 0;
  if (a < 0) a += 360.0f;
  return a >= 360.0f ? 0.0f : a;
}

bool Bar::IsStanding(float a) { return (a > 60 && a < 120) || (a > 240 && a < 300); }

engine::BoxCollider2D* Bar::MakeBlockStrip() {
  engine::GameObject* strip = engine::GameObject::Create(kBlockStripName, gameObject());
  strip->transform().SetLocalPosition({0, 0, kStripDepth});
  strip->transform().SetLocalEulerAngles({0, 0, 0});
  strip->transform().SetLocalScale({1, 1, 1});
  strip->SetLayer(LevelLayers::ForBarCollision);
  auto* box = strip->AddComponent<engine::BoxCollider2D>();
  forCollision = box;
  return box;
}

void Bar::UpdateSize(engine::Vec2 size, bool isThick) {
  if (engine::SpriteRenderer* spr = sprRenderer.Get()) spr->size = {size.y, size.x};

  const float a = AngleZ();
  if (engine::BoxCollider2D* body = boxCollision.Get()) {
    // The offset uses the width the body had before this call; sizing runs at load and again at start,
    // so it settles at length / 2 - 0.62.
    const float w = body->size().x;
    float h = kThickHeight, v = 0;
    if (!isThick) {
      if (a >= 300 || a <= 60) {
        h = kLevelHeight;
        v = -kLevelDrop;
      } else if (a >= 120 && a <= 240) {
        h = kLevelHeight;
        v = kLevelDrop;  // upside down: the body still hangs below the bar on screen
      }
    }
    body->SetSize({size.x, h});
    body->SetOffset({w * 0.5f - kBodyShift, v});
  }

  engine::BoxCollider2D* strip = forCollision.Get();
  if (!strip) strip = MakeBlockStrip();
  strip->SetSize({size.x, kStripHeight});
  strip->SetOffset({size.x * 0.5f - kStripShift, 0});

  if (engine::BoxCollider2D* gas = barBlockGas.Get()) {
    engine::BoxCollider2D* body = boxCollision.Get();
    const float bodyWidth = body ? body->size().x : size.x;
    gas->SetSize({size.x, kGasStripHeight});
    gas->SetOffset({bodyWidth * 0.5f - kStripShift, 0});
  }
}

void Bar::IncreaseSize() {
  if (!IsStanding(AngleZ())) return;
  engine::BoxCollider2D* strip = forCollision.Get();
  engine::BoxCollider2D* body = boxCollision.Get();
  if (!strip || !body) return;
  sizeBefore = strip->size().y;
  body->SetSize({strip->size().x, kMovingHeight});
}

void Bar::DecreaseSize() {
  if (sizeBefore <= 0) return;
  engine::BoxCollider2D* strip = forCollision.Get();
  engine::BoxCollider2D* body = boxCollision.Get();
  if (!strip || !body) return;
  body->SetSize({strip->size().x, sizeBefore});
}

}  // namespace game
