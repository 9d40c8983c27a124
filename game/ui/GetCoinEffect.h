#pragma once
// Coins that fly from where a reward was earned to the coin counter. The coin images are the children
// of this object (on a full-screen rect, each anchored at the canvas's lower-left corner, so that their
// anchored positions are canvas points).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/EventKey.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class GetCoinEffect : public engine::Component {
 public:
  static constexpr float kFlightSeconds = 1.0f;

  std::vector<engine::Handle<engine::Image>> coins;  // empty: the child images, gathered on wake
  engine::Vec2 positionCoinTo{540, 1800};             // canvas point of the coin counter

  // How many coins fly and how far they scatter at the start, per flight size.
  static int CoinCount(TypeCoinFly size);
  static float Scatter(TypeCoinFly size);
  // The centre of a UI element as a canvas point.
  static engine::Vec2 CanvasPointOf(const engine::RectTransform* rt);
  // Catmull-Rom through a, b, c (the ends repeated), t in [0, 1].
  static engine::Vec2 CurvePoint(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, float t);

  void OnEffectGetCoin(const EventKey::EffectGetCoin& e);
  void OnPositionGetCoin(const EventKey::PositionGetCoin& e);
  // Coins on their way now.
  int FlyingCount() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void Fly(engine::Image* coin, engine::Vec2 from, float scatter);
  bool subscribed = false;
};

}  // namespace game
