/*
 * Gives the liquid reactions their shared helpers: pools filled ahead and drawn from, delayed
 * calls tied to the level, tickets that stand in for pooled objects while a delay runs, and a
 * limiter for the magma sound. RecycleLater shows the usual path: it takes a ticket, hands it to
 * LevelDelay, and the delayed call redeems it before recycling. The ticket slots, their free list,
 * the map of warmed templates and the sound's last time are function-local statics, so they
 * outlive any one level.
 */
#include "game/liquids/LiquidReactions.h"

#include <cstdlib>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/physics/Physics2D.h"
#include "engine/resources/Pool.h"
#include "game/core/SoundManager.h"
#include "game/level/LevelManager.h"

namespace game::liquid {

engine::GameObject* LevelRoot() {
  // Registered only: asking must not make a level manager where there is none.
  LevelManager* lm = LevelManager::Registered();
  return lm ? lm->LevelGo() : nullptr;
}

void PrewarmPool(const std::string& templatePath) {
  if (templatePath.empty()) return;
  // Keyed by the level root: a new level (or a replay) warms again only what the old one lost.
  static std::map<std::string, engine::Handle<engine::GameObject>> warmedFor;
  engine::GameObject* root = LevelRoot();
  auto it = warmedFor.find(templatePath);
  // Without a level the root is null, the last test fails and the free count is checked on each
  // call.
  if (it != warmedFor.end() && it->second.Get() == root && root) return;
  warmedFor[templatePath] = engine::Handle<engine::GameObject>(root);
  std::vector<engine::GameObject*> made;
  for (size_t n = engine::Pool::FreeCount(templatePath); n < size_t(kStonePoolSize); ++n) {
    engine::GameObject* go = engine::Pool::Spawn(templatePath);
    if (!go) break;
    made.push_back(go);
  }
  // Recycled only once the loop is over: an instance returned at once could be the one the next
  // Spawn hands out.
  for (engine::GameObject* go : made) engine::Pool::Recycle(go);
}

engine::GameObject* SpawnPooled(const std::string& templatePath, engine::Vec3 position, float scale,
                                engine::GameObject* parent) {
  if (templatePath.empty()) return nullptr;
  engine::GameObject* go = engine::Pool::Spawn(templatePath, position, {}, parent ? parent : LevelRoot());
  if (!go) return nullptr;
  go->transform().SetPosition(position);
  go->transform().SetLocalScale({scale, scale, 1});
  return go;
}

namespace {
struct TicketSlot {
  engine::Handle<engine::Object> object;
  uint32_t stamp = 0;
  bool taken = false;
};
std::vector<TicketSlot>& Slots() {
  static std::vector<TicketSlot> slots;
  return slots;
}
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}
}  // namespace

Ticket TakeTicket(engine::Object* o, int life) {
  auto& slots = Slots();
  auto& free = FreeSlots();
  // The sweep runs only when no slot is free, so its full scan is paid just before the table would
  // have to grow.
  if (free.empty()) {
    // Tickets of calls cancelled with their level were never redeemed: their objects are gone by now.
    for (uint32_t i = 0; i < uint32_t(slots.size()); ++i)
      if (slots[i].taken && !slots[i].object.Get()) {
        slots[i].taken = false;
        free.push_back(i);
      }
  }
  uint32_t i;
  if (free.empty()) {
    i = uint32_t(slots.size());
    slots.emplace_back();
    // The free list can never hold more entries than there are slots, so with this capacity the
    // push_back in Redeem does not allocate.
    free.reserve(slots.capacity());
  } else {
    i = free.back();
    free.pop_back();
  }
  TicketSlot& s = slots[i];
  s.object.Reset(o);
  s.taken = true;
  // Raising the stamp on each take retires older tickets for the slot: if it stood at 4, the new
  // ticket carries 5 and a leftover one with 4 fails the comparison in Redeem.
  return {i, ++s.stamp, life};
}

engine::Object* Redeem(const Ticket& t) {
  auto& slots = Slots();
  if (t.slot >= slots.size()) return nullptr;
  TicketSlot& s = slots[t.slot];
  if (!s.taken || s.stamp != t.stamp) return nullptr;
  engine::Object* o = s.object.Get();
  // The slot is freed even when the object is gone, and a second Redeem of the same ticket then
  // finds `taken` false.
  s.object.Reset();
  s.taken = false;
  FreeSlots().push_back(t.slot);
  return o;
}

void RecycleLater(engine::GameObject* go, float seconds) {
  if (!go) return;
  const Ticket t = TakeTicket(go);
  LevelDelay(seconds, [t] {
    if (auto* g = static_cast<engine::GameObject*>(Redeem(t))) engine::Pool::Recycle(g);
  });
}

void LevelDelay(float seconds, std::function<void()> fn) {
  if (LevelManager* lm = LevelManager::Registered(); lm && lm->LevelGo()) {
    lm->AddLevelCall(seconds, std::move(fn));
    return;
  }
  engine::Tweens::DelayedCall(seconds, std::move(fn), true);
}

bool PlayMagmaCollision() {
  // Contacts are delivered inside the fixed step, where the clock reads the step's own time.
  static double last = -1;
  static const void* engineSeen = nullptr;
  const void* e = engine::Engine::Current();
  const double now = engine::Time::time();
  // The engine is compared too, because a new engine's clock can read the same time as the old
  // one's.
  if (e == engineSeen && now == last) return false;
  engineSeen = e;
  last = now;
  if (SoundManager* s = SoundManager::Registered()) s->PlayAudioClip(AudioClipDefine::MagmaCollision, PlaySoundType::Duplicate);
  return true;
}

engine::Vec3 StoneOffset() { return {engine::Random::Main().Range(-0.05f, 0.05f), 0.1f, 0}; }

double RawNumber(const JsonRecord& v, bool& present) {
  present = true;
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    // The whole text must be a number: "12" gives 12, while "12px" stops at the p and counts as
    // absent. strtod also accepts "nan" and "inf", so callers must test for finite values.
    if (!s.empty() && end && *end == '\0') return d;
  }
  present = false;
  return 0;
}

void InstallContactReports() {
  for (const char* tag : {"Water", "Magma", "Gas", "Freeze", "Stone"}) engine::Physics2D::SetContactReported(tag, tag, false);
}

}  // namespace game::liquid
