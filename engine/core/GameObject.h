#pragma once
// A named node of the scene: tag, layer, active flag, a Transform and owned components.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;

class GameObject : public Object {
 public:
  // Creates a root object in the active scene (or under parent, in the parent's scene).
  static GameObject* Create(const std::string& name = "GameObject", GameObject* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(const std::string& n) { name_ = n; }
  const std::string& tag() const { return tag_; }
  void SetTag(const std::string& t) { tag_ = t; }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Scene this object belongs to (its root's); -1 = kept across scene loads.
  int sceneIndex() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  Component* AttachComponent(std::unique_ptr<Component> c);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->IsDestroying())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->IsDestroying())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Keep this object (moved to the root) across scene loads.
  void DontDestroyOnLoad();
  // A root object back into the active scene (a pooled object spawned at the root).
  void MoveToActiveScene();

  // Internal: called by Transform when the parent changes.
  void OnParentChanged();

 private:
  friend class Engine;
  friend void Destroy(Object*);
  friend void DestroyImmediate(Object*);
  GameObject();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* c : transform_.children())
      c->gameObject()->CollectInChildren<T>(out, includeInactive);
  }
  void UpdateActiveState(bool wasActive);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  int scene_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine


namespace engine {
// Inline: the physics step asks it of every body and collider.
inline Transform& Component::transform() const { return gameObject_->transform(); }

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
}  // namespace engine
