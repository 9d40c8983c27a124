/*
 * Keeps switched-off GameObjects by template path so they can be used again instead of being
 * instantiated anew. Spawn takes a waiting object or instantiates one and marks it with
 * PooledObject; Recycle reads that mark, parks the object under an inactive root and lists it as
 * free. The free lists hold handles, which turn empty when an object is destroyed elsewhere, so
 * code that reads them checks each one.
 */
#include "engine/resources/Pool.h"

#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
struct PoolState {
  Handle<GameObject> root;
  std::map<std::string, std::vector<Handle<GameObject>>> free;
  const Engine* engine = nullptr;
};

// The old handles are only forgotten here; nothing is destroyed. All access goes through this
// function so that the check for a new engine is not missed.
PoolState& S() {
  static PoolState s;
  // A new engine (tests) starts with an empty pool.
  if (s.engine != Engine::Current()) {
    s.free.clear();
    s.root.Reset();
    s.engine = Engine::Current();
  }
  return s;
}

// Made on first need, and again if the old root is gone. It is inactive and survives scene loads,
// and so do the objects parked under it.
GameObject* Root() {
  PoolState& s = S();
  if (!s.root) {
    GameObject* r = GameObject::Create("[Pool]");
    r->DontDestroyOnLoad();
    r->SetActive(false);
    s.root = r;
  }
  return s.root.Get();
}
}  // namespace

GameObject* Pool::Spawn(const std::string& path, GameObject* parent) {
  PoolState& s = S();
  GameObject* go = nullptr;
  auto& list = s.free[path];
  // Handles of destroyed objects are thrown away on the way to a live one.
  while (!list.empty() && !go) {
    go = list.back().Get();
    list.pop_back();
  }
  if (go) {
    auto* mark = go->GetComponent<PooledObject>();
    if (mark) mark->inPool = false;
    if (parent)
      go->transform().SetParent(&parent->transform(), false);
    else
      go->MoveToActiveScene();
    // Comes last, so the object wakes with its parent or scene already set.
    go->SetActive(true);
    return go;
  }
  go = Resources::Instantiate(path, parent);
  if (!go) return nullptr;
  auto* mark = go->AddComponent<PooledObject>();
  // Recycle finds the right free list by this path.
  mark->templatePath = path;
  return go;
}

GameObject* Pool::Spawn(const std::string& path, Vec3 position, Vec3 euler, GameObject* parent) {
  // Placed before it wakes, so OnEnable sees where it stands.
  PoolState& s = S();
  auto& list = s.free[path];
  bool reused = false;
  // Only looks, without popping. One live handle guarantees that the loop further down ends with
  // an object, which is why go is used there without a null check.
  for (auto& h : list)
    if (h) reused = true;
  if (!reused) {
    GameObject* go = Spawn(path, parent);
    if (go) {
      go->transform().SetPosition(position);
      go->transform().SetEulerAngles(euler);
    }
    return go;
  }
  GameObject* go = nullptr;
  while (!list.empty() && !go) {
    go = list.back().Get();
    list.pop_back();
  }
  if (auto* mark = go->GetComponent<PooledObject>()) mark->inPool = false;
  if (parent)
    go->transform().SetParent(&parent->transform(), false);
  else
    go->MoveToActiveScene();
  go->transform().SetPosition(position);
  go->transform().SetEulerAngles(euler);
  go->SetActive(true);
  return go;
}

void Pool::Recycle(GameObject* go) {
  if (!go || go->IsDestroying()) return;
  auto* mark = go->GetComponent<PooledObject>();
  if (!mark) {
    Log::Debug("[Pool] '" + go->name() + "' did not come from the pool; destroying it");
    Destroy(go);
    return;
  }
  // A second Recycle must do nothing, or the object would be listed twice and handed to two
  // callers.
  if (mark->inPool) return;
  if (FreeCount(mark->templatePath) >= kMaxWaiting) {
    // Enough wait already: a burst (a level's hundreds of drops) does not stay in memory for good.
    Destroy(go);
    return;
  }
  mark->inPool = true;
  // Stopped before parking, so that a running tween does not carry on with a waiting object.
  Tweens::Kill(go);
  go->SetActive(false);
  go->transform().SetParent(&Root()->transform(), false);
  S().free[mark->templatePath].emplace_back(go);
}

// Recycles the outermost pooled objects below root, not root itself. Pooled objects nested inside
// one of them stay attached and travel with it.
void Pool::RecycleUnder(GameObject* root) {
  if (!root) return;
  std::vector<GameObject*> outer;
  std::vector<Transform*> todo;
  for (Transform* c : root->transform().children()) todo.push_back(c);
  while (!todo.empty()) {
    Transform* t = todo.back();
    todo.pop_back();
    GameObject* go = t->gameObject();
    if (!go || go->IsDestroying()) continue;
    if (auto* mark = go->GetComponent<PooledObject>(); mark && !mark->inPool) {
      outer.push_back(go);
      continue;
    }
    for (Transform* c : t->children()) todo.push_back(c);
  }
  // Done after the walk, because Recycle changes parents and so the child lists being walked.
  for (GameObject* go : outer) Recycle(go);
}

bool Pool::IsInPool(const GameObject* go) {
  auto* mark = go ? go->GetComponent<PooledObject>() : nullptr;
  return mark && mark->inPool;
}

// Counts live handles only. Asking about an unknown path leaves an empty list behind.
size_t Pool::FreeCount(const std::string& path) {
  size_t n = 0;
  for (auto& h : S().free[path])
    if (h) ++n;
  return n;
}

size_t Pool::FreeTotal() {
  size_t n = 0;
  for (auto& [path, list] : S().free)
    for (auto& h : list)
      if (h) ++n;
  return n;
}

// Counts whole hierarchies: one parked object with three children adds four here but one to
// FreeTotal(). It reads the root handle directly, so counting does not create a root.
Pool::Waiting Pool::WaitingTotals() {
  Waiting w;
  std::vector<Transform*> todo;
  if (GameObject* r = S().root.Get()) todo.assign(r->transform().children().begin(), r->transform().children().end());
  while (!todo.empty()) {
    Transform* t = todo.back();
    todo.pop_back();
    if (GameObject* go = t->gameObject()) {
      ++w.objects;
      w.components += go->components().size();
    }
    todo.insert(todo.end(), t->children().begin(), t->children().end());
  }
  return w;
}

// Destroys only waiting objects. Those in use keep their mark and can still be recycled
// afterwards.
void Pool::Clear() {
  PoolState& s = S();
  for (auto& [path, list] : s.free)
    for (auto& h : list)
      if (GameObject* go = h.Get()) Destroy(go);
  s.free.clear();
}

}  // namespace engine
