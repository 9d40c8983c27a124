#pragma once
// The object pool: Spawn takes a recycled instance of a template (or builds a new one) and places it;
// Recycle deactivates it and keeps it for the next Spawn of the same template. Recycled instances wait
// under one kept-alive root, so they survive scene loads; instances in use live in the scene like any
// other object. Recycling kills the object's tweens (work started for one use never acts on the next).
#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Marks an instance that came from the pool.
class PooledObject : public Component {
 public:
  std::string templatePath;
  bool inPool = false;
};

class Pool {
 public:
  static GameObject* Spawn(const std::string& templatePath, GameObject* parent = nullptr);
  static GameObject* Spawn(const std::string& templatePath, Vec3 position, Vec3 euler = {}, GameObject* parent = nullptr);
  // Objects not from the pool are destroyed instead (and logged at debug level).
  static void Recycle(GameObject* go);
  // Returns every instance in use under root (root excluded) to the pool, so that a container about to be
  // destroyed does not take them with it. An instance nested in another goes back with its outer one.
  static void RecycleUnder(GameObject* root);
  static bool IsInPool(const GameObject* go);
  static size_t FreeCount(const std::string& templatePath);
  // Waiting instances of every template (leak checks).
  static size_t FreeTotal();
  // At most this many instances of one template wait; more recycled are destroyed.
  static constexpr size_t kMaxWaiting = 64;
  // Objects and components held by the waiting instances, children included.
  struct Waiting {
    size_t objects = 0, components = 0;
  };
  static Waiting WaitingTotals();
  // Destroys every waiting instance.
  static void Clear();
};

}  // namespace engine
