/*
 * Plays the coin flight using a fixed pool of child images. PositionGetCoin events set the landing
 * point, and an EffectGetCoin event launches coins from its own point toward the last one
 * received. Each coin waits, appears, flies along a curve through a random middle point, pulses
 * and is hidden again for reuse. The effect is visual only and credits no coins.
 */
#include "game/ui/GetCoinEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventDispatcher.h"

namespace game {

int GetCoinEffect::CoinCount(TypeCoinFly size) {
  switch (size) {
    case TypeCoinFly::Small: return 10;
    case TypeCoinFly::Medium: return 15;
    case TypeCoinFly::High: return 25;
    case TypeCoinFly::MegaSuperUltraBig: return 40;
    default: return 0;
  }
}

float GetCoinEffect::Scatter(TypeCoinFly size) {
  switch (size) {
    case TypeCoinFly::Small: return 5;
    case TypeCoinFly::Medium: return 50;
    default: return 100;
  }
}

// The result is the centre of the canvas rectangle; a null element gives the point (0, 0).
engine::Vec2 GetCoinEffect::CanvasPointOf(const engine::RectTransform* rt) {
  if (!rt) return {};
  engine::Rect r = rt->CanvasRect();
  return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

// Values of t outside 0 to 1 are clamped. The first half of t runs from a to b and the second from
// b to c, so the curve passes exactly through b at t = 0.5.
engine::Vec2 GetCoinEffect::CurvePoint(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Two segments a-b and b-c; each end point doubles as its own outer control point.
  engine::Vec2 p0, p1, p2, p3;
  float u;
  if (t < 0.5f) {
    p0 = a, p1 = a, p2 = b, p3 = c;
    u = t * 2;
  } else {
    p0 = a, p1 = b, p2 = c, p3 = c;
    u = (t - 0.5f) * 2;
  }
  const float u2 = u * u, u3 = u2 * u;
  // Gives q1 at u = 0 and q2 at u = 1. With a, b, c at 0, 100, 200 on one axis, t = 0.25 gives u =
  // 0.5 and the result 43.75.
  auto axis = [&](float q0, float q1, float q2, float q3) {
    return 0.5f * (2 * q1 + (-q0 + q2) * u + (2 * q0 - 5 * q1 + 4 * q2 - q3) * u2 + (-q0 + 3 * q1 - 3 * q2 + q3) * u3);
  };
  return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y)};
}

void GetCoinEffect::Awake() {
  // A list filled beforehand is kept. When gathering, an image on this very object is left out,
  // since the loop below would switch off the effect itself.
  if (coins.empty())
    for (engine::Image* img : GetComponentsInChildren<engine::Image>(true))
      if (img->gameObject() != gameObject()) coins.emplace_back(img);
  for (auto& c : coins)
    if (engine::Image* img = c.Get()) img->gameObject()->SetActive(false);
  auto& d = EventDispatcher::Instance();
  d.AddListener<EventKey::EffectGetCoin>(this, &GetCoinEffect::OnEffectGetCoin);
  d.AddListener<EventKey::PositionGetCoin>(this, &GetCoinEffect::OnPositionGetCoin);
  subscribed = true;
}

void GetCoinEffect::OnDestroy() {
  if (!subscribed) return;
  auto& d = EventDispatcher::Instance();
  d.RemoveListener<EventKey::EffectGetCoin>(this, &GetCoinEffect::OnEffectGetCoin);
  d.RemoveListener<EventKey::PositionGetCoin>(this, &GetCoinEffect::OnPositionGetCoin);
  subscribed = false;
}

// Affects later launches only; coins already launched keep the end point they copied.
void GetCoinEffect::OnPositionGetCoin(const EventKey::PositionGetCoin& e) { positionCoinTo = e.position; }

// Counts visible coins, including those pausing before the flight or pulsing after it, but not
// those still hidden in their first wait.
int GetCoinEffect::FlyingCount() const {
  int n = 0;
  for (auto& c : coins)
    if (engine::Image* img = c.Get(); img && img->gameObject()->activeSelf()) ++n;
  return n;
}

void GetCoinEffect::OnEffectGetCoin(const EventKey::EffectGetCoin& e) {
  // The pool limits the flight: a High reward asks for 25 coins, but 12 images launch 12. Launches
  // always begin at index 0, so a new effect takes over coins that may still be flying.
  const int count = std::min<int>(CoinCount(e.size), int(coins.size()));
  const float scatter = Scatter(e.size);
  for (int i = 0; i < count; ++i)
    if (engine::Image* coin = coins[size_t(i)].Get()) Fly(coin, e.from, scatter);
}

void GetCoinEffect::Fly(engine::Image* coin, engine::Vec2 from, float scatter) {
  auto* rt = coin->GetComponent<engine::RectTransform>();
  if (!rt) return;
  engine::Random& rnd = engine::Random::Main();
  // A reused coin may still have a launch or flight pending; both have its rect as their target
  // and would fight the new flight.
  engine::Tweens::Kill(coin->transform());
  engine::Tweens::Kill(rt);
  const engine::Vec2 start{from.x + rnd.Range(-scatter, scatter), from.y + rnd.Range(-scatter, scatter)};
  const engine::Vec2 mid{start.x + rnd.Range(-200.0f, 200.0f), start.y + rnd.Range(-200.0f, 200.0f)};
  const engine::Vec2 end = positionCoinTo;
  rt->anchoredPosition = start;
  // A pulse stopped partway could leave the coin enlarged, so the scale starts again at 1.
  coin->transform().SetLocalScale({1, 1, 1});
  coin->gameObject()->SetActive(false);
  engine::Handle<engine::RectTransform> h(rt);
  // Two separate random pauses: the coin is hidden during the first and rests visibly at its start
  // during the second. Together they spread the launches over 0.2 to 1 s.
  const float wait = rnd.Range(0.1f, 0.5f);
  const float delay = rnd.Range(0.1f, 0.5f);
  engine::Tweens::DelayedCall(wait, [h, start, mid, end, delay] {
    engine::RectTransform* r = h.Get();
    if (!r) return;
    r->gameObject()->SetActive(true);
    // The tween reads and writes its progress through this shared value, which must outlive the
    // enclosing callback.
    auto progress = std::make_shared<float>(0.0f);
    engine::Tweens::To([progress] { return *progress; },
                       [h, progress, start, mid, end](float t) {
                         *progress = t;
                         if (engine::RectTransform* q = h.Get()) q->anchoredPosition = CurvePoint(start, mid, end, t);
                       },
                       1.0f, kFlightSeconds)
        .SetEase(engine::Ease::InCubic)
        .SetDelay(delay)
        .SetUpdate(true)
        .SetTarget(r)
        .OnComplete([h] {
          engine::RectTransform* q = h.Get();
          if (!q) return;
          // Two yoyo loops grow the coin to 1.1 and back, about 0.3 s in all, before it is hidden.
          engine::Tweens::Scale(q->transform(), engine::Vec3{1.1f, 1.1f, 1}, 0.15f)
              .SetLoops(2, engine::LoopType::Yoyo)
              .SetUpdate(true)
              .OnComplete([h] {
                if (engine::RectTransform* z = h.Get()) z->gameObject()->SetActive(false);
              });
        });
  }).SetTarget(rt);
}

}  // namespace game
