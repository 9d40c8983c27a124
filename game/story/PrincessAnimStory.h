#pragma once
// The princess of the opening story: idles beside the hero, watches the boss arrive, and is caught.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class PrincessAnimStory : public engine::Component {
 public:
  engine::Handle<engine::SkeletonAnimation> anim;
  std::string animIdle = "idle";
  std::string animWin = "win";
  std::string animWatch = "watch";
  std::string animCatched = "catched";
  std::string smoke;  // pooled effect template

  void Awake() override;
  void OnEnable() override;

  void Watch();
  void Catched();
  // A puff of smoke where she stands.
  void Puff();
  // Drawn from `order` up (behind the boss once carried).
  void SetSortingOrder(int order);

 private:
  int authoredOrder_ = 0;
  bool awake_ = false;
};

}  // namespace game
