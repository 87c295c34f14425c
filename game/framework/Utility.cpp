/*
 * Answers small independent queries for game code: pointer over the interface, a random roll, time
 * text, the clock, and a turn step. No state is kept here; results come from the engine's globals,
 * the system clock and the arguments.
 */
#include "game/framework/Utility.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"

namespace Orbex {

namespace {
std::string Field(double value) {
  // The cast drops any fraction, and only values below ten gain a zero: 7 gives "07", 12 gives
  // "12".
  const auto whole = static_cast<long long>(value);
  return (whole < 10 ? "0" : "") + std::to_string(whole);
}
}  // namespace

bool Utility::IsPointerOverUIObject() { return engine::ui::EventSystem::IsPointerOverUI(); }

bool Utility::RandWithRate(float rate) { return engine::Random::Global().Value() < rate; }

std::string Utility::GetTimef(float time, TimeFormat timeFormat) {
  double t = time;
  std::string out;
  const bool day = timeFormat == TimeFormat::DAY;
  // Each larger format switches on the smaller units too, so HOUR also prints minutes. With HOUR,
  // 3725.2 gives "01 : ", leaves 125.2, gives "02 : ", leaves 5.2, and ends in "06".
  const bool hour = day || timeFormat == TimeFormat::HOUR;
  const bool minute = hour || timeFormat == TimeFormat::MINUTE;
  if (day) {
    const double d = std::floor(t / 86400);
    out += Field(d) + " : ";
    t -= d * 86400;
  }
  if (hour) {
    const double h = std::floor(t / 3600);
    out += Field(h) + " : ";
    t -= h * 3600;
  }
  if (minute) {
    const double m = std::floor(t / 60);
    out += Field(m) + " : ";
    t -= m * 60;
  }
  // The seconds pad below 9, not 10: ceil(9.x) is already two digits.
  if (t < 9) out += "0";
  out += std::to_string(static_cast<long long>(std::ceil(t)));
  return out;
}

int32_t Utility::GetUTCTime() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const long long s = std::chrono::duration_cast<std::chrono::seconds>(now).count();
  // Clamped before narrowing, since a count above 2147483647 would not fit the result.
  return static_cast<int32_t>(std::clamp<long long>(s, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
}

void Utility::LookAtDirection(engine::Transform& trans, const glm::vec3& direction, float rotateSpeed) {
  // A near-zero vector has no direction, and normalizing it would divide by almost nothing; the
  // rotation stays as it is.
  if (glm::dot(direction, direction) < 1e-10f) return;
  const glm::quat target = engine::math::LookRotation(glm::normalize(direction), glm::vec3(0, 1, 0));
  // Capped at 1 so a long frame lands on the target instead of passing it; 0.02 s at speed 5
  // covers 0.1 of the remaining turn.
  const float factor = std::min(1.f, engine::Time::deltaTime() * rotateSpeed);
  trans.SetRotation(engine::math::Lerp(trans.Rotation(), target, factor));
}

}  // namespace Orbex
