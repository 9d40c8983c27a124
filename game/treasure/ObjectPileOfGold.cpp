/*
 * Gives the gold to whatever equipable touches it and reports the coin goal destroyed when the
 * pile burns.
 */
#include "game/treasure/ObjectPileOfGold.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collision2D.h"
#include "game/core/Condition.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventKey.h"
#include "game/core/Interactive.h"
#include "game/level/GameTag.h"
#include "game/level/IEquipable.h"

namespace game {

void ObjectPileOfGold::Awake() {
  if (!rb2d) GetRef();
}

void ObjectPileOfGold::Start() {
  // The draw is a whole number from 0 to 9, and 0 to 4 turn the sparkle on.
  if (engine::GameObject* p = particle.Get()) p->SetActive(engine::Random::Main().Range(0, 10) < 5);
}

void ObjectPileOfGold::OnCollisionEnter2D(const engine::Collision2D& c) {
  // A contact without a game object skips only the stone test; its collider is still searched for
  // a taker.
  if (!c.collider || (c.gameObject && c.gameObject->CompareTag(GameTag::Stone))) return;
  if (IEquipable* taker = FindOnTouched<IEquipable>(c.collider)) taker->EquipGold();
}

// Many magma drops may reach the pile in one step: the level hears of the loss once.
void ObjectPileOfGold::OnBurn() {
  if (burnt_) return;
  // Set before the dispatch, so a listener that burns the pile again returns at once.
  burnt_ = true;
  EventDispatcher::Instance().Dispatch(EventKey::EffectToObject(Condition::Coin, Interactive::Destroy));
  gameObject()->SetActive(false);
}

}  // namespace game
