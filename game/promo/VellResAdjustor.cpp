/*
 * On start, compares the screen's aspect ratio with the authored entries and moves the matching
 * objects once; later size changes are not followed here.
 */
#include "game/promo/VellResAdjustor.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Logs.h"

namespace game {

// A height of 0 yields 0 instead of a division by zero; 1920 by 1080 yields about 1.78.
float VellResAdjustor::Aspect() {
  const int h = engine::Device::ScreenHeight();
  return h > 0 ? float(engine::Device::ScreenWidth()) / float(h) : 0.0f;
}

void VellResAdjustor::Start() {
  const float a = Aspect();
  Logs::Log("[VellResAdjustor] aspect " + std::to_string(a));
  // The loop does not stop at a match, so for overlapping ranges on one object the last entry
  // wins.
  for (const AspectData& e : listOfAspectData)
    if (a >= e.range.x && a <= e.range.y)
      if (engine::GameObject* go = e.objToPlace.Get()) {
        // Interface elements are laid out by their anchored position, not their transform.
        if (auto* rect = go->GetComponent<engine::RectTransform>())
          rect->anchoredPosition = {e.pos.x, e.pos.y};
        else
          go->transform().SetLocalPosition(e.pos);
      }
}

}  // namespace game
