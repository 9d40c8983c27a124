/*
 * Builds a hanging chain once in Start: an anchor body, then small round bodies, each hinged to
 * the one before, then an object from a template at the end. LateUpdate redraws the line through
 * the pieces from where they stand in that frame. The second component listens to its button and,
 * on a press, spawns an object from the pool and plays a particle burst.
 */
#include "game/app/SandboxRope.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Pool.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"

namespace game {

void SandboxRope::Start() {
  // A body already on the object is used as it is; only one made here is set static.
  auto* anchorBody = GetComponent<engine::Rigidbody2D>();
  if (!anchorBody) {
    anchorBody = gameObject()->AddComponent<engine::Rigidbody2D>();
    anchorBody->SetBodyType(engine::RigidbodyType2D::Static);
  }
  engine::Vec3 origin = transform().position();
  float a = startAngle * engine::kDeg2Rad;
  // The angle is measured from straight down: 0 gives (0, -1), and 35 degrees gives about (0.57,
  // -0.82), so the chain starts off to the right.
  engine::Vec2 dir{std::sin(a), -std::cos(a)};
  engine::Rigidbody2D* prev = anchorBody;
  for (int i = 0; i < linkCount; ++i) {
    // Link 0 sits one link length away from the anchor; with a length of 0.18 and 10 links, the
    // last one is 1.8 away.
    engine::Vec2 p = origin.xy() + dir * (linkLength * float(i + 1));
    auto* link = engine::GameObject::Create("Link" + std::to_string(i));
    link->transform().SetPosition({p, origin.z});
    auto* body = link->AddComponent<engine::Rigidbody2D>();
    body->SetMass(0.2f);
    body->SetUseAutoMass(false);
    link->AddComponent<engine::CircleCollider2D>()->SetRadius(linkLength * 0.35f);
    auto* hinge = link->AddComponent<engine::HingeJoint2D>();
    hinge->SetConnectedBody(prev);
    // Half a link back towards the previous body, which puts the hinge midway between two
    // neighbouring links.
    hinge->SetAnchor({-dir.x * linkLength * 0.5f, -dir.y * linkLength * 0.5f});
    links_.emplace_back(link);
    prev = body;
  }
  if (!endTemplate.empty()) {
    // The centre goes 0.3 past the last link, and the hinge anchor below is 0.3 above that centre.
    // With linkCount 0, prev is still the anchor body and the end object hangs from it directly.
    engine::Vec2 p = origin.xy() + dir * (linkLength * float(linkCount) + 0.3f);
    if (auto* end = engine::Resources::Instantiate(endTemplate, {p, origin.z}, {}, nullptr)) {
      if (auto* hinge = end->AddComponent<engine::HingeJoint2D>()) {
        hinge->SetConnectedBody(prev);
        hinge->SetAnchor({0, 0.3f});
      }
      links_.emplace_back(end);
    }
  }
  line_ = GetComponent<engine::LineRenderer>();
  // Gives the line its points at once instead of waiting for the first LateUpdate.
  LateUpdate();
}

void SandboxRope::LateUpdate() {
  engine::LineRenderer* line = line_.Get();
  if (!line) return;
  std::vector<engine::Vec3> pts;
  pts.push_back(transform().position());
  // A destroyed link is skipped, so the line then joins its neighbours directly.
  for (auto& h : links_)
    if (engine::GameObject* g = h.Get()) pts.push_back(g->transform().position());
  // The points are world positions, so the line must not apply its own transform to them.
  line->useWorldSpace = true;
  line->SetPositions(std::move(pts));
}

void SandboxDropper::Start() {
  if (auto* b = GetComponent<engine::Button>()) {
    // The listener holds a handle, not a raw pointer: if the button outlives this component, a
    // press does nothing.
    engine::Handle<SandboxDropper> self(this);
    b->AddListener([self] {
      if (self) self->Drop();
    });
  }
}

void SandboxDropper::Drop() {
  float x = engine::Random::Main().Range(-2.0f, 2.0f);
  engine::Pool::Spawn(dropTemplate, engine::Vec3{x, 4.5f, 0});
  if (auto* b = burst.Get())
    if (auto* ps = b->GetComponent<engine::ParticleSystem>()) ps->Play();
}

PT_REGISTER_COMPONENT(SandboxRope, [](auto& f) {
  f.Field("linkCount", &SandboxRope::linkCount);
  f.Field("linkLength", &SandboxRope::linkLength);
  f.Field("endTemplate", &SandboxRope::endTemplate);
  f.Field("startAngle", &SandboxRope::startAngle);
});

PT_REGISTER_COMPONENT(SandboxDropper, [](auto& f) {
  f.Field("burst", &SandboxDropper::burst);
  f.Field("dropTemplate", &SandboxDropper::dropTemplate);
});

}  // namespace game
