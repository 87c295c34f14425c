#pragma once
// A seedable random source. Float ranges include both ends; integer ranges exclude the maximum.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  // The seed of a run given none.
  static constexpr uint64_t kDefaultSeed = 0x5eed;
  explicit Random(uint64_t seed = kDefaultSeed) : gen_(seed) {}
  void Seed(uint64_t seed) { gen_.seed(seed); }

  float Value();                       // [0, 1]
  float Range(float min, float max);   // [min, max]
  int Range(int min, int max);         // [min, max); min when max <= min
  bool Chance(float probability);      // true with this probability

  // The source game code draws from: the current engine's (seeded by --seed), else the thread's.
  static Random& Global();

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
