/*
 * Puts a sprite on a SpriteRenderer, finding one on this object when needed; false without one.
 */
#include "engine/anim/SpriteFrameLoop.h"

namespace engine {

bool SpriteFrameLoop::Show(const std::string& sprite) {
  if (!target) target = GetComponent<SpriteRenderer>();
  SpriteRenderer* sr = target.Get();
  if (!sr) return false;
  sr->sprite = sprite;
  return true;
}

}  // namespace engine
