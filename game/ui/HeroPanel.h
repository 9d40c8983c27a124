#pragma once
// The animated popup: the dimming background fades in and the body scales 1.2 -> 1 (in-back).
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "game/ui/Panel.h"

namespace engine {
class Image;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class HeroPanel : public Panel {
 public:
  engine::Handle<engine::Image> backGround;          // optional
  engine::Handle<engine::GameObject> mainPanel;      // the body that scales in
  engine::Handle<engine::ParticleSystem> particle;   // optional, played once the body is in
  float duration = 0.25f;

  void Show(const PanelData& data = {}, bool isDuplicated = false) override;
  void Hide(const PanelData& data = {}) override;

 private:
  engine::TweenHandle fadeTween;
  float backAlpha = 1;
};

}  // namespace game
