/*
 * Keeps a node's active state, layer and scene membership, and passes changes of the active state
 * on to its components. An object counts as active only if it and all its ancestors are, so
 * SetActive works out whether that effective state changes and ApplyActive walks the subtree,
 * calling the engine to enable or disable each component. The scene is decided by the root alone.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

GameObject::GameObject() : transform_(this) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
  return Engine::Get().NewGameObject(name, parent);
}

void GameObject::SetLayer(int l) {
  if (l < 0 || l > 31) {
    Log::Warning("[GameObject] layer " + std::to_string(l) + " out of range on '" + name_ + "'");
    l = std::clamp(l, 0, 31);
  }
  layer_ = l;
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject()->activeSelf_) return false;
  return true;
}

int GameObject::sceneIndex() const {
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject()->scene_;
}

namespace {
// Stops at an object switched off itself, since nothing below it changes. Both lists are copied
// because hooks may alter them.
void ApplyActive(GameObject* go, bool now, Engine& eng) {
  if (!go->activeSelf()) return;
  std::vector<Component*> comps;
  for (auto& c : go->components()) comps.push_back(c.get());
  for (Component* c : comps) {
    if (now)
      eng.ActivateComponent(c);
    else
      eng.DeactivateComponent(c);
  }
  for (Transform* child : std::vector<Transform*>(go->transform().children())) ApplyActive(child->gameObject(), now, eng);
}
}  // namespace

void GameObject::UpdateActiveState(bool wasActive) {
  bool now = activeInHierarchy();
  if (now == wasActive) return;
  ApplyActive(this, now, Engine::Get());
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  bool parentActive = !transform_.parent() || transform_.parent()->gameObject()->activeInHierarchy();
  bool wasActive = activeSelf_ && parentActive;
  activeSelf_ = active;
  // Under an inactive parent only the flag changes; it counts once the parent becomes active.
  if (!parentActive) return;
  // ApplyActive skips inactive objects; walk as if this one were active when deactivating.
  if (!active) {
    // During the OnDisable hooks activeSelf() therefore still answers true.
    activeSelf_ = true;
    ApplyActive(this, false, Engine::Get());
    activeSelf_ = false;
    return;
  }
  UpdateActiveState(wasActive);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The owner must be set before activation, which reads it and may run Awake before this method
  // returns.
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  Engine& eng = Engine::Get();
  eng.RegisterComponent(raw);
  if (activeInHierarchy()) eng.ActivateComponent(raw);
  return raw;
}

void GameObject::DontDestroyOnLoad() {
  // Only a root's scene_ counts, so the object has to leave its parent first.
  if (transform_.parent()) transform_.SetParent(nullptr, true);
  scene_ = -1;
}

void GameObject::MoveToActiveScene() {
  if (transform_.parent()) transform_.SetParent(nullptr, true);
  scene_ = Engine::Get().activeScene;
}

void GameObject::OnParentChanged() {}

}  // namespace engine
