#pragma once
// Small helpers: random picks, a time formatter, the UTC clock and smooth turning.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {
class Transform;
}

namespace Orbex {

class Utility {
 public:
  // Flag values; GetTimef compares for one value, so a combination prints seconds only.
  enum class TimeFormat : int32_t { SECOND = 1, MINUTE = 2, HOUR = 4, DAY = 8 };

  // True when the current pointer is over a user-interface element.
  static bool IsPointerOverUIObject();

  // Every element moves: j is drawn from [0, i - 1], never i itself.
  template <class Seq>
  static void Shuffle(Seq& seq) {
    const int n = static_cast<int>(std::size(seq));
    for (int i = n - 1; i >= 1; --i) {
      const int j = engine::Random::Global().Range(0, i);
      using std::swap;
      swap(seq[static_cast<size_t>(i)], seq[static_cast<size_t>(j)]);
    }
  }
  static bool RandWithRate(float rate);
  template <class T>
  static int RandInd(const std::vector<T>& list) {
    return engine::Random::Global().Range(0, static_cast<int>(list.size()));
  }
  template <class T>
  static T RandItem(const std::vector<T>& list) {
    if (list.empty()) {
      engine::Log::Error("Utility.RandItem: the list is empty");
      return T{};
    }
    return list[static_cast<size_t>(RandInd(list))];
  }

  // "01 : 02 : 06" style text from seconds.
  static std::string GetTimef(float time, TimeFormat timeFormat);
  // Whole seconds since 1970-01-01 UTC, saturated to 32 bits.
  static int32_t GetUTCTime();
  // Turns the object towards `direction` (world up), a step of frame time x rotateSpeed.
  static void LookAtDirection(engine::Transform& trans, const glm::vec3& direction, float rotateSpeed);
};

}  // namespace Orbex
