#pragma once
// The 2D physics facade: queries against the current engine's world, the layer collision matrix and the
// project-wide query settings.
//
// Queries
// - Every query takes a 32-bit layer mask (bit n = layer n, the layer of the collider's object); the
//   default is every layer but "Ignore Raycast" (Layers::kDefaultRaycastLayers).
// - Casts return hits sorted by distance (ties: older collider first), at most one per collider, with
//   collider, body, point, normal (facing the cast), distance and fraction.
// - A cast of negative length casts nothing. A cast of length 0 reports only the colliders it starts in.
//   An infinite length is cut at kMaxCastDistance. A zero direction or a non-finite argument casts
//   nothing (non-finite ones are logged).
// - With queriesStartInColliders (default on) a cast that starts inside a collider hits it at distance 0,
//   at the origin, with the normal opposite to the direction.
// - With queriesHitTriggers (default on) triggers are hit like solid colliders.
// - With autoSyncTransforms (default on) a query first brings the world in line with transforms moved
//   since the last step, so a cast right after moving an object sees it where it now is.
//
// Contacts and triggers (delivered after the step, never from inside Box2D)
// - A pair of colliders that starts touching gets one enter, and one exit when it stops, however many
//   shapes each has. If either collider is a trigger the pair calls OnTriggerEnter2D/Exit2D(other
//   collider); otherwise OnCollisionEnter2D/Exit2D(Collision2D).
// - Callbacks go to every active, enabled component of the collider's object, and of its body's object
//   when that is another object.
// - A pair that stops and starts again between two deliveries (a shape rebuilt, say) reports nothing.
// - Disabling a collider or deactivating its object ends its contacts, and so does turning its body's
//   `simulated` off: the exits are delivered at the next step to the components still active.
// - A destroyed collider leaves nothing behind: no pending enter or exit naming it is delivered (the
//   other side gets no exit either), and a component removed during delivery is not called.
// - Contacts need a dynamic body on at least one side (Box2D's rule), triggers too: a kinematic trigger
//   does not see static colliders.
// - Only pairs where one side has a component other than physics ones are tracked: a behaviour added to
//   an object that is already touching something hears about its next touch, not the current one.
// - The layer matrix filters contacts and triggers alike.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

class Physics2D {
 public:
  static constexpr uint32_t kDefaultRaycastLayers = Layers::kDefaultRaycastLayers;
  static constexpr uint32_t kAllLayers = Layers::kAll;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr float kMaxCastDistance = 100000.0f;

  // Ray casts.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                              uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                              uint32_t layerMask = kDefaultRaycastLayers);
  // Fills `results` (cleared first, its storage reused) and answers the hit count.
  static int RaycastNonAlloc(Vec2 origin, Vec2 direction, std::vector<RaycastHit2D>& results,
                             float distance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers);
  static RaycastHit2D Linecast(Vec2 start, Vec2 end, uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<RaycastHit2D> LinecastAll(Vec2 start, Vec2 end, uint32_t layerMask = kDefaultRaycastLayers);

  // Shape casts: a box of `size` turned by `angle` degrees (or a circle) swept from `origin`.
  static RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance = kInfinity,
                              uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<RaycastHit2D> BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                              float distance = kInfinity,
                                              uint32_t layerMask = kDefaultRaycastLayers);
  static int BoxCastNonAlloc(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                             std::vector<RaycastHit2D>& results, float distance = kInfinity,
                             uint32_t layerMask = kDefaultRaycastLayers);
  static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = kInfinity,
                                 uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                 float distance = kInfinity,
                                                 uint32_t layerMask = kDefaultRaycastLayers);

  // Overlaps (results in collider creation order).
  static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = kDefaultRaycastLayers);
  static Collider2D* OverlapCircle(Vec2 point, float radius, uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius,
                                                   uint32_t layerMask = kDefaultRaycastLayers);
  static Collider2D* OverlapBox(Vec2 point, Vec2 size, float angle, uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapBoxAll(Vec2 point, Vec2 size, float angle,
                                                uint32_t layerMask = kDefaultRaycastLayers);

  // The layer collision matrix (a project setting shared by every engine). Everything collides by default.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  // Layers that `layer` collides with.
  static uint32_t GetLayerCollisionMask(int layer);
  static void SetLayerCollisionMask(int layer, uint32_t mask);

  // Which contacts are reported to scripts, by the tags of the colliders' objects (shared by every engine).
  // A pair of tags switched off collides as before, but its contacts are never tracked or delivered
  // (hundreds of resting particles of one liquid touch each other all the time, and nothing needs it).
  static void SetContactReported(const std::string& tagA, const std::string& tagB, bool reported);
  static void ClearContactReports();  // every pair reported again
  static bool ContactReported(const std::string& tagA, const std::string& tagB);

  // Gravity of the current engine's world (and of worlds made later).
  static Vec2 gravity();
  static void SetGravity(Vec2 g);

  static bool queriesHitTriggers;
  static bool queriesStartInColliders;
  static bool autoSyncTransforms;

  // Brings the current world in line with moved transforms now.
  static void SyncTransforms();
  // Restores every project setting above to its default (tests).
  static void ResetSettings();
};

}  // namespace engine
