#pragma once
// The in-level bottom bar: skip the level by watching a rewarded video. The first bar created receives
// the advertisement facade's skip rewards (reward type 2).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace game {

class RippleButton;

class IngameBottomPanel : public engine::Component {
 public:
  static constexpr float kSkipDelay = 0.5f;  // real seconds between the reward and the next level

  engine::Handle<RippleButton> btnSkip;
  engine::Handle<engine::Image> blackImg;
  engine::Vec2 size{0, 0};

  static IngameBottomPanel* instance();

  // The skip button shows only while there is a level after the saved one.
  void SetActiveVideo();
  void Skip();
  // The reward: the skip is credited now (the frontier passes the skipped level), the next level loads
  // after kSkipDelay unless the level is left first.
  void SkipReward();
  bool SkipPending() const { return skipPending; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static inline engine::Handle<IngameBottomPanel> instance_;
  bool hooked = false;
  bool skipPending = false;
  int skipFrom = -1;
};

}  // namespace game
