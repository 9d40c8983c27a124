/*
 * Gives Component its defaults and forwards enabling, routines and destruction to the engine,
 * while the base per-frame hooks only set a bit in idleHooks_ that the engine's walk reads after
 * the call to unlist the component.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

namespace engine {

Component::~Component() = default;

// The engine's FrameHook order: FixedUpdate, Update, LateUpdate.
void Component::FixedUpdate() { idleHooks_ |= 1u << 0; }
void Component::Update() { idleHooks_ |= 1u << 1; }
void Component::LateUpdate() { idleHooks_ |= 1u << 2; }

const std::string& Component::name() const {
  static const std::string empty;
  return gameObject_ ? gameObject_->name() : empty;
}

std::string Component::TypeName() const { return ShortTypeName(typeid(*this)); }

void Component::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  // While the object is inactive only the flag changes; ActivateComponent reads enabled_ when the
  // object becomes active again.
  if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
  if (e)
    Engine::Get().ActivateComponent(this);
  else
    Engine::Get().DeactivateComponent(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  return Engine::Get().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& h) { Engine::Get().routines().Stop(h); }

void Component::StopAllCoroutines() { Engine::Get().routines().StopAll(this); }

void Destroy(Object* obj) {
  // Without a running engine this does nothing, whereas Engine::Get would terminate the process.
  if (Engine* e = Engine::Current()) e->RequestDestroy(obj);
}

void DestroyImmediate(Object* obj) {
  if (Engine* e = Engine::Current()) e->DestroyNow(obj);
}

}  // namespace engine
