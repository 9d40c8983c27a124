#pragma once
// What the liquids share: the stone and effect pools, the level's delayed calls, the rate of the magma
// sound, and the contact pairs nothing reacts to.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/level/ObjectInGame.h"

namespace engine {
class GameObject;
class Collider2D;
}  // namespace engine

namespace game {

namespace liquid {

constexpr int kStonePoolSize = 50;
constexpr float kRecycleDelay = 0.3f;     // a reacted particle lingers, then goes back to the pool
constexpr float kSensorBurnLife = 3.0f;   // burn effect of a sensor
constexpr float kParticleBurnLife = 2.5f; // burn effect of a particle
constexpr float kParticleStoneScale = 0.16f;
constexpr float kDropStoneScale = 0.2f;

// The level's root (stones are placed under it), or null outside a level.
engine::GameObject* LevelRoot();
// Makes kStonePoolSize instances of `templatePath` ahead, once per template per level.
void PrewarmPool(const std::string& templatePath);
// An instance from the pool at `position`, under the level root, at uniform `scale`; null when the
// template is empty or cannot be built.
engine::GameObject* SpawnPooled(const std::string& templatePath, engine::Vec3 position, float scale,
                                engine::GameObject* parent = nullptr);
// Recycles `go` after `seconds` (real time) unless it is gone by then.
void RecycleLater(engine::GameObject* go, float seconds);
// A real-time delay that belongs to the running level: replaying or clearing the level cancels it.
void LevelDelay(float seconds, std::function<void()> fn);

// A weak reference of three words, for delayed calls on pooled objects: a call that holds only a Ticket
// fits in the function's own buffer, so a reaction allocates nothing. Redeem answers the object once
// (null when it is gone or the ticket was redeemed already).
struct Ticket {
  uint32_t slot = 0, stamp = 0;
  int life = 0;  // the caller's own number (a particle's life)
};
Ticket TakeTicket(engine::Object* o, int life = 0);
engine::Object* Redeem(const Ticket& t);
// Plays MagmaCollision as a duplicate, at most once per fixed step; answers whether it started.
bool PlayMagmaCollision();
// Offset of a stone from the liquid it replaces: (U(-0.05, 0.05), 0.1, 0).
engine::Vec3 StoneOffset();
// A record's number as written, non-finite values included (the shared readers turn those into 0
// silently; here they are worth a log line). `present` is false when the key is absent or holds no number.
double RawNumber(const JsonRecord& value, bool& present);
// Switches off the contact reports of tag pairs no reaction needs (each liquid with its own kind).
void InstallContactReports();

}  // namespace liquid
}  // namespace game
