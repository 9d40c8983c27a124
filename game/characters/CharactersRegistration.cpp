// Authored fields of the character parts (abstract: the concrete characters inherit them).
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider2D.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CharacterHitbox.h"
#include "game/characters/CharacterMove.h"
#include "game/characters/CollisionHitbox.h"
#include "game/characters/CommunicationHitbox.h"

namespace game {

using engine::TypeTag;

namespace {

// A layer mask: a whole number in 0..2^32-1.
bool ReadMask(uint32_t& out, const nlohmann::json& j) {
  // Floating-point numbers such as 1.0 are refused. A refused value leaves the mask as it was.
  if (!j.is_number_integer() && !j.is_number_unsigned()) return false;
  const long long v = j.get<long long>();
  // 4294967295 passes, 4294967296 and -1 do not. An unsigned number beyond the signed 64-bit range
  // turns negative in the conversion above, so it is refused here as well.
  if (v < 0 || v > 0xffffffffLL) return false;
  out = uint32_t(v);
  return true;
}

// Target kinds by name or number.
bool ReadTargets(std::vector<ObjectType>& out, const nlohmann::json& j) {
  // The position of a name is cast straight to ObjectType, so the order must match that enum's
  // values. A new kind needs its name here and both bounds below raised.
  static const char* const kNames[] = {"Hero", "Princess", "Golbin", "Chest", "Coin", "Sword", "Bug", "Collider"};
  if (!j.is_array()) return false;
  // Entries gather in a local list, so one bad entry rejects the whole array and leaves the old
  // targets in place. ["Hero", 6] gives the values 0 and 6; an empty array is accepted and clears
  // the list.
  std::vector<ObjectType> read;
  for (const auto& v : j) {
    int n = -1;
    if (v.is_number_integer()) n = v.get<int>();
    if (v.is_string())
      for (int i = 0; i < 8; ++i)
        if (v.get<std::string>() == kNames[i]) n = i;
    // An unknown name, or an entry that is neither string nor integer, still has -1 here and
    // fails.
    if (n < 0 || n > 7) return false;
    read.push_back(ObjectType(n));
  }
  out = std::move(read);
  return true;
}

}  // namespace

// Only the template values are listed; run-time state such as isDead, target and whoTarget stays
// out of reach of a template.
PT_REGISTER_COMPONENT(CharacterBase, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  // "type" names the component in a template, so the kind is authored as "characterType".
  f.Enum("characterType", &CharacterBase::type,
         {{"Golbin", CharacterType::Golbin}, {"Hero", CharacterType::Hero}, {"Princess", CharacterType::Princess},
          {"Bug", CharacterType::Bug}});
  f.Custom("targets", [](CharacterBase& c, const nlohmann::json& j) { return ReadTargets(c.targets, j); });
  f.Field("boxSize", &CharacterBase::boxSize);
  f.Custom("layerFindTarget", [](CharacterBase& c, const nlohmann::json& j) { return ReadMask(c.layerFindTarget, j); });
  f.Custom("layerGround", [](CharacterBase& c, const nlohmann::json& j) { return ReadMask(c.layerGround, j); });
  f.Field("pointLeft", &CharacterBase::pointLeft);
  f.Field("pointRight", &CharacterBase::pointRight);
  f.Field("colliderWithGround", &CharacterBase::colliderWithGround);
  f.Field("colliderNeedDeactive", &CharacterBase::colliderNeedDeactive);
  f.Field("ice", &CharacterBase::ice);
  f.Field("ghost", &CharacterBase::ghost);
  f.Field("layerDead", &CharacterBase::layerDead);
});

// The stuck timer, last position and jump count are left out, so they start from the defaults in
// the class.
PT_REGISTER_COMPONENT(CharacterMove, [](auto& f) {
  f.Field("timeWait", &CharacterMove::timeWait);
  f.Field("moveSpeed", &CharacterMove::moveSpeed);
  f.Field("speedDrop", &CharacterMove::speedDrop);
  f.Field("canJump", &CharacterMove::canJump);
  f.Field("checkDown", &CharacterMove::checkDown);
  f.Field("onlyJumpSmall", &CharacterMove::onlyJumpSmall);
});

PT_REGISTER_COMPONENT(CharacterAttack, [](auto& f) { f.Field("startAttackPriority", &CharacterAttack::startAttackPriority); });

// Registered without fields, as its only member is the private handle that Base() fills by itself.
PT_REGISTER_COMPONENT(CharacterHitbox);

// This link has to be set in the template: without it Live() gives null and every hazard is
// ignored.
PT_REGISTER_COMPONENT(CollisionHitbox, [](auto& f) { f.Field("characterHitbox", &CollisionHitbox::characterHitbox); });

// The two links are used separately: without baseC a meeting is dropped at once, and without
// characterHitbox this side decides nothing and hands its opponent a null hitbox.
PT_REGISTER_COMPONENT(CommunicationHitbox, [](auto& f) {
  f.Field("characterHitbox", &CommunicationHitbox::characterHitbox);
  f.Field("baseC", &CommunicationHitbox::baseC);
});

}  // namespace game
