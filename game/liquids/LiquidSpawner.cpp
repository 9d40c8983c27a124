/*
 * Reads a spawner's radius, count and speed from a level record and fills its area with pooled
 * particles in staggered rows. LoadData replaces record values that are out of range or not
 * numbers, logging most of them, and then calls Emit, which places the particles and gives them
 * their velocity. `emitted_` links the two: it is -1 until the first Emit and counts particles
 * from then on, so a second LoadData changes the fields but emits nothing.
 */
#include "game/liquids/LiquidSpawner.h"

#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Pool.h"
#include "game/liquids/LiquidField.h"
#include "game/liquids/LiquidParticles.h"
#include "game/liquids/LiquidReactions.h"
#include "game/liquids/MetaballParticle.h"

namespace game {

using liquid::RawNumber;

// Writes the fields as they stand now, so a value that LoadData replaced is saved in its replaced
// form, not as the record had it.
JsonRecord LiquidSpawner::ToJsonData() {
  JsonRecord j = ObjectInGame::ToJsonData();
  j["siz"] = NumberText(size);
  j["npc"] = NumberText(count);
  j["spm"] = NumberText(speed);
  return j;
}

void LiquidSpawner::LoadData(const JsonRecord& data) {
  ObjectInGame::LoadData(data);
  const std::string who = "[Liquid] spawner '" + name() + "': ";
  bool present = false;

  const JsonRecord& siz = Get(data, "siz");
  double r = RawNumber(siz, present);
  // Records and arrays are tested first, so their warning leaves out the contents that the next
  // ones dump in full.
  if (siz.is_object() || siz.is_array()) {
    engine::Log::Warning(who + "\"siz\" is a record, not a number; radius " + std::to_string(kMinRadius));
    r = kMinRadius;
  } else if (siz.is_null()) {
    r = size;
  } else if (!present || !std::isfinite(r) || r < kMinRadius) {
    engine::Log::Warning(who + "\"siz\" " + siz.dump() + " is too small or not a number; radius " + std::to_string(kMinRadius));
    r = kMinRadius;
  } else if (r > kMaxRadius) {
    engine::Log::Warning(who + "\"siz\" " + siz.dump() + " is too big; radius " + std::to_string(kMaxRadius));
    r = kMaxRadius;
  }
  size = float(r);

  const JsonRecord& npc = Get(data, "npc");
  double n = RawNumber(npc, present);
  // A missing key keeps the count already in the field, and that value skips the checks below.
  if (npc.is_null()) n = count;  // the template's
  else if (!present || !std::isfinite(n) || n < 0) {
    engine::Log::Warning(who + "\"npc\" " + npc.dump() + " is not a count; it emits nothing");
    n = 0;
  } else if (n > kMaxCount) {
    engine::Log::Warning(who + "\"npc\" " + npc.dump() + " is more than " + std::to_string(kMaxCount) + "; capped");
    // The cap comes before the whole-number test, so a count of 1000.5 is reported as too many,
    // not as a fraction.
    n = kMaxCount;
  } else if (n != std::floor(n)) {
    engine::Log::Warning(who + "\"npc\" " + npc.dump() + " is not a whole number; " + std::to_string(int(n)) + " drops");
    n = std::floor(n);
  }
  count = int(n);

  const JsonRecord& spm = Get(data, "spm");
  double v = spm.is_null() ? speed : RawNumber(spm, present);
  if (!spm.is_null() && (!present || !std::isfinite(v))) {
    engine::Log::Warning(who + "\"spm\" " + spm.dump() + " is not a number; speed 0");
    v = 0;
  }
  // A speed of 10000 or more in either direction becomes 0 without a log line; it is not clamped
  // to the limit.
  speed = std::isfinite(v) && std::fabs(v) < 1e4 ? float(v) : 0.0f;
  Emit();
}

void LiquidSpawner::Emit() {
  if (emitted_ >= 0) return;
  emitted_ = 0;
  if (count <= 0 || particle.empty()) return;
  LiquidField::Ensure();
  liquid::InstallContactReports();
  const float d = 2 * size;
  // With area.x 1 and size 0.06, d is 0.12 and 1 / 0.12 = 8.33 gives 8 per row. Taking the larger
  // of area.x and d leaves one column when the area is narrower than a particle.
  const int perRow = std::max(1, int(std::floor(std::max(area.x, d) / d)));
  const engine::Vec3 origin = transform().position();
  const engine::Vec3 right = transform().TransformDirection({1, 0, 0});
  const engine::Vec3 up = transform().TransformDirection({0, 1, 0});
  const engine::Vec2 velocity{-up.x * speed, -up.y * speed};
  // The row is centred on the object: 8 columns of 0.12 start at -0.42. With area.y 1 the lowest
  // centres lie at -0.44, one radius above the bottom edge.
  const float left = -(perRow - 1) * d * 0.5f, bottom = -area.y * 0.5f + size;
  for (int i = 0; i < count; ++i) {
    const int row = i / perRow, col = i % perRow;
    // Odd rows shift right by half a radius, 0.03 for size 0.06, so circles do not sit straight
    // above each other.
    const engine::Vec3 local{left + col * d + (row % 2 ? size * 0.5f : 0.0f), bottom + row * d, 0};
    const engine::Vec3 at = origin + right * local.x + up * local.y;
    engine::GameObject* go = engine::Pool::Spawn(particle, at, {}, liquid::LevelRoot());
    if (!go) {
      engine::Log::Warning("[Liquid] spawner '" + name() + "': particle template '" + particle + "' cannot be built");
      // All particles share one template, so the loop stops at the first failure, with one warning
      // instead of up to `count`.
      return;
    }
    go->transform().SetPosition(at);
    auto* p = go->GetComponent<MetaballParticle>();
    // A new particle is nudged off the grid when it starts; one back from the pool has started already, and
    // a perfect grid of circles stands like a wall.
    if (p && p->started()) liquid::Jitter(go);
    if (p) p->radius = size;
    if (auto* c = go->GetComponent<engine::CircleCollider2D>()) c->SetRadius(size);
    if (auto* rb = go->GetComponent<engine::Rigidbody2D>()) rb->SetVelocity(velocity);
    ++emitted_;
  }
}

}  // namespace game
