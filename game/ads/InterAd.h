#pragma once
// An interstitial for an authored button or event.
#include "engine/core/Component.h"

namespace game {

class InterAd : public engine::Component {
 public:
  void Ad();
};

}  // namespace game
