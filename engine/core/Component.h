#pragma once
// The unit of behaviour attached to a GameObject, driven by the engine's hooks.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
struct PointerEvent;
class Routine;
class RoutineHandle;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool isActiveAndEnabled() const;

  // Name under which the type is registered for templates; the C++ short name otherwise.
  virtual std::string TypeName() const;

  // Lifecycle hooks. The per-frame three (Update, FixedUpdate, LateUpdate) do nothing here but tell the
  // engine so: a component whose type does not override one leaves that hook's list after its first
  // call, so it costs nothing per frame. An override must not call these base versions.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void FixedUpdate();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Physics, delivered after the step.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D*) {}
  virtual void OnTriggerExit2D(Collider2D*) {}

  // Pointer on this object's collider or UI widget. The up goes to what was pressed.
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}

  // Routines owned by this component: stopped when it is destroyed or its object is deactivated.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& h);
  void StopAllCoroutines();

  // Lookups on this component's object (see GameObject).
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyed_ = false;      // OnDestroy ran
  uint64_t serial_ = 0;         // registration order: Starts run in it
  // Per-frame hooks (bit 1 << Engine::FrameHook) found to be the base's empty one, and the hook lists
  // the engine holds this component in.
  uint8_t idleHooks_ = 0;
  uint8_t listedHooks_ = 0;
  bool updatePaused_ = false;  // Engine::PauseUpdate
};

// Destroy an object at the end of this frame (GameObject: with its children and components).
void Destroy(Object* obj);
// Destroy now (clearing a level). Never call it on the object whose hook is running.
void DestroyImmediate(Object* obj);

}  // namespace engine

// GameObject.h completes this header (Component's lookups need the whole GameObject).
#include "engine/core/GameObject.h"
