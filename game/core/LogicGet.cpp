/*
 * Each override acts on its own object, and the swaps silently do nothing when the component they
 * need is absent.
 */
#include "game/core/LogicGet.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace game {

void ChangeController::LoginTurnOff() {
  if (auto* a = GetComponent<engine::Animator>()) a->SetController(animTo);
}

void ChangeImage::LoginTurnOff() {
  if (auto* i = GetComponent<engine::Image>()) i->sprite = img;
}

void ChangeSpriteRenderer::LoginTurnOff() {
  if (auto* s = GetComponent<engine::SpriteRenderer>()) s->sprite = img;
}

// Deactivates the whole object, not just this component.
void TurnOff::LoginTurnOff() { gameObject()->SetActive(false); }

}  // namespace game
