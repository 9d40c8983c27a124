/*
 * Keeps an object's activity, components, layer and scene. Activity is worked out by walking up
 * the parents each time, and changes to it are passed to the engine, which runs the hooks.
 * ApplyActive carries a change down the tree, parents before children, leaving out subtrees that
 * are switched off themselves. A root's scene_ speaks for its whole tree.
 */
#include "engine/core/GameObject.h"

#include <memory>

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
  if (l != layer_) Transform::NoteSceneChange();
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
// The lists ApplyActive walks, one pair per depth of the walk (a hook may switch other objects on or off
// in the middle of it), kept from call to call so that pooled objects come and go without allocating.
struct ActiveScratch {
  std::vector<Component*> comps;
  std::vector<Transform*> children;
};
struct ActiveScratchStack {
  // Held by pointer, so growing the vector in a nested walk does not move the lists an outer walk
  // is still using.
  std::vector<std::unique_ptr<ActiveScratch>> levels;
  size_t depth = 0;
};
ActiveScratchStack& Scratch() {
  static ActiveScratchStack s;
  return s;
}

void ApplyActive(GameObject* go, bool now, Engine& eng) {
  if (!go->activeSelf()) return;
  ActiveScratchStack& stack = Scratch();
  if (stack.depth == stack.levels.size()) stack.levels.push_back(std::make_unique<ActiveScratch>());
  ActiveScratch& s = *stack.levels[stack.depth];
  struct Level {
    ActiveScratchStack& stack;
    // Gives the level back on every way out, including an exception.
    ~Level() { --stack.depth; }
  } level{stack};
  ++stack.depth;
  s.comps.clear();
  for (auto& c : go->components()) s.comps.push_back(c.get());
  for (Component* c : s.comps) {
    if (now)
      eng.ActivateComponent(c);
    else
      eng.DeactivateComponent(c);
  }
  // Copied only after the component hooks ran, so children they added or removed are taken into
  // account.
  s.children.assign(go->transform().children().begin(), go->transform().children().end());
  for (Transform* child : s.children) ApplyActive(child->gameObject(), now, eng);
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
  // Under an inactive parent only the flag changes, as the effective state stays inactive.
  if (!parentActive) return;
  // ApplyActive skips inactive objects; walk as if this one were active when deactivating.
  if (!active) {
    activeSelf_ = true;
    ApplyActive(this, false, Engine::Get());
    activeSelf_ = false;
    return;
  }
  UpdateActiveState(wasActive);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  Engine& eng = Engine::Get();
  // Registration comes first because activation queues the Start under the serial assigned here.
  // On an inactive object, Awake waits until it is activated.
  eng.RegisterComponent(raw);
  if (activeInHierarchy()) eng.ActivateComponent(raw);
  return raw;
}

void GameObject::DontDestroyOnLoad() {
  // The scene is read from the root, so the object has to become one for its own scene_ to count.
  if (transform_.parent()) transform_.SetParent(nullptr, true);
  scene_ = -1;
}

void GameObject::MoveToActiveScene() {
  if (transform_.parent()) transform_.SetParent(nullptr, true);
  scene_ = Engine::Get().activeScene;
}

void GameObject::OnParentChanged() {}

}  // namespace engine
