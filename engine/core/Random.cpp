/*
 * Draws floats, integers and yes/no chances from one 64-bit Mersenne Twister, so a given seed and
 * order of calls repeats the same draws.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {

float Random::Value() {
  // 24 random bits over 2^24 - 1 steps: both 0 and 1 can come out.
  return float(gen_() >> 40) / float((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
  // The distribution needs min <= max - 1, so empty ranges leave here.
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(gen_);
}

bool Random::Chance(float probability) { return Value() < probability; }

Random& Random::Global() {
  if (Engine* e = Engine::CurrentOrNull()) return e->GetRandom();
  thread_local Random detached;
  return detached;
}

}  // namespace engine
