/*
 * Writes the frame's sprite path to a UI Image, looking one up when none is set.
 */
#include "engine/anim/ImageFrameLoop.h"

namespace engine {

bool ImageFrameLoop::Show(const std::string& sprite) {
  if (!target) target = GetComponent<Image>();
  Image* img = target.Get();
  if (!img) return false;
  img->sprite = sprite;
  return true;
}

}  // namespace engine
