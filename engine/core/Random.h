#pragma once
// The one seedable random service (--seed N makes a run repeatable).
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0);
  void Seed(uint64_t seed);
  uint64_t seed() const { return seed_; }
  // Uniform in [min, max] (floats) and [min, max) (ints, the familiar engines' convention).
  float Range(float min, float max);
  int Range(int min, int max);
  float Value() { return Range(0.0f, 1.0f); }
  bool Chance(float p) { return Value() < p; }
  uint64_t Next() { return gen_(); }

  // The running engine's service.
  static Random& Main();

 private:
  uint64_t seed_;
  std::mt19937_64 gen_;
};

}  // namespace engine
