/*
 * Draws its numbers from one seeded 64-bit generator, so the same seed and the same sequence of
 * calls repeat the same results.
 */
#include "engine/core/Random.h"

#include <chrono>

#include "engine/core/Engine.h"

namespace engine {

Random::Random(uint64_t seed) { Seed(seed); }

void Random::Seed(uint64_t seed) {
  // The | 1 keeps the clock value nonzero; seed_ records it for a later rerun.
  if (seed == 0) seed = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) | 1;
  seed_ = seed;
  gen_.seed(seed);
}

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  std::uniform_real_distribution<double> d(0.0, 1.0);
  return float(min + (max - min) * d(gen_));
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(gen_);
}

Random& Random::Main() {
  static Random fallback(1);
  Engine* e = Engine::Current();
  return e ? e->random() : fallback;
}

}  // namespace engine
