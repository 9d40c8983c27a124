/*
 * Hides the hand's object when an ActiveObject event arrives with Active true, and ignores one
 * with false. The subscription lasts from OnEnable to OnDisable.
 */
#include "game/level/HandTutorial.h"

#include "engine/core/GameObject.h"
#include "game/core/EventDispatcher.h"

namespace game {

void HandTutorial::OnEnable() {
  EventDispatcher::Instance().AddListener<EventKey::ActiveObject>(this, &HandTutorial::OnActiveObject);
}

void HandTutorial::OnDisable() {
  EventDispatcher::Instance().RemoveListener<EventKey::ActiveObject>(this, &HandTutorial::OnActiveObject);
}

void HandTutorial::OnActiveObject(const EventKey::ActiveObject& e) {
  if (e.Active) gameObject()->SetActive(false);
}

}  // namespace game
