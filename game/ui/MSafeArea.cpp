/*
 * Anchors a UI panel to the usable part of the screen. The first frame finds the panel and each
 * change of screen size calls Refresh, which compares the area, size and orientation with the last
 * applied ones and passes a changed area to ApplySafeArea. The area starts as the platform's, is
 * replaced by non-zero simulated insets, and then by a simulated phone's when that mode is on and
 * the screen size matches one.
 */
#include "game/ui/MSafeArea.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/framework/EngineOwned.h"

namespace {
struct Simulation {
  MSafeArea::SimDevice sim = MSafeArea::SimDevice::None;
  bool on = false;
};
}  // namespace
MSafeArea::SimDevice& MSafeArea::Sim() { return PerEngine<Simulation, Simulation>().sim; }
bool& MSafeArea::SimulateDevices() { return PerEngine<Simulation, Simulation>().on; }

namespace {
// Portrait safe areas of the simulated phones, as fractions of the screen (x, y, w, h from the
// bottom left), by SimDevice value.
constexpr engine::SafeArea kPortraitSafe[] = {
    {0, 0, 1, 1},
    {0, 0.04187192f, 1, 0.9039409f},
    {0, 0.03794643f, 1, 0.9129464f},
    {0, 0, 1, 0.94222975f},
    {0, 0, 1, 0.94222975f},
};
// The local tag type keeps this slot apart from the Simulation one.
glm::vec4& Insets() { return PerEngine<struct SafeAreaInsets, glm::vec4>(); }
}  // namespace

void MSafeArea::SetSimulatedInsets(glm::vec4 ltrb) { Insets() = ltrb; }
glm::vec4 MSafeArea::SimulatedInsets() { return Insets(); }

// `out` is written only after all four fields pass, so a failed parse leaves it as it was.
bool MSafeArea::ParseInsets(const std::string& text, glm::vec4& out, std::string& error) {
  float v[4];
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    // The last field runs to the end of the text, so in "1,2,3,4,5" it is "4,5", where strtof
    // stops at the comma and the text is refused.
    const size_t end = i < 3 ? text.find(',', at) : text.size();
    const std::string part = end == std::string::npos ? std::string() : text.substr(at, end - at);
    char* stop = nullptr;
    v[i] = part.empty() ? -1.f : std::strtof(part.c_str(), &stop);
    // The empty test must come first: `stop` is still null then. The negated comparison also
    // refuses NaN.
    if (part.empty() || *stop != '\0' || !(v[i] >= 0) || v[i] > 100000.f) {
      error = "--safe-area: expected L,T,R,B as four pixel counts 0 or more, got '" + text + "'";
      return false;
    }
    at = end + 1;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

void MSafeArea::OnStart() {
  Panel = GetSceneObject().GetComponent<engine::ui::RectTransform>();
  if (!Panel) {
    engine::Log::Error(fmt::format("[MSafeArea] {} has no UI rect to fit to the safe area; it is removed",
                                   GetSceneObject().Name()));
    engine::Destroy(&GetSceneObject());
    return;
  }
  currentResolution = {float(engine::Screen::Width()), float(engine::Screen::Height())};
  Refresh();
}

void MSafeArea::OnUpdate() {
  // Stays null after OnStart has asked for the object's destruction.
  if (!Panel) return;
  const glm::vec2 size{float(engine::Screen::Width()), float(engine::Screen::Height())};
  if (size == currentResolution) return;
  Refresh();
  currentResolution = size;
}

void MSafeArea::Refresh() {
  const engine::SafeArea area = GetSafeArea();
  const glm::ivec2 screen(engine::Screen::Width(), engine::Screen::Height());
  const auto orientation = engine::Screen::Orientation();
  const bool sameArea = area.x == LastSafeArea.x && area.y == LastSafeArea.y && area.width == LastSafeArea.width &&
                        area.height == LastSafeArea.height;
  // ApplySafeArea is skipped when nothing changed, so anchors set elsewhere in the meantime stay.
  if (sameArea && screen == LastScreenSize && orientation == LastOrientation) return;
  LastScreenSize = screen;
  LastOrientation = orientation;
  ApplySafeArea(area);
}

engine::SafeArea MSafeArea::GetSafeArea() {
  engine::SafeArea area = engine::Screen::GetSafeArea();
  const int w = engine::Screen::Width(), h = engine::Screen::Height();
  if (const glm::vec4 in = Insets(); in != glm::vec4(0)) {
    const float width = std::max(0.f, float(w) - in.x - in.z), height = std::max(0.f, float(h) - in.y - in.w);
    // The area's origin is bottom left, so y takes the bottom inset (in.w). Insets 0,100,0,50 on a
    // 1000x2000 screen give y 50 and height 1850.
    area = {std::min(in.x, float(w)), std::min(in.w, float(h)), width, height};
  }
  if (!SimulateDevices()) return area;
  // Only these exact portrait sizes match; any other, the same phones in landscape included, keeps
  // the area found above.
  if (w == 1125 && h == 2436) Sim() = SimDevice::iPhoneX;
  else if (w == 1242 && h == 2688) Sim() = SimDevice::iPhoneXsMax;
  else if (w == 1440 && h == 2960) Sim() = SimDevice::Pixel3XL_LSL;
  else Sim() = SimDevice::None;
  if (Sim() == SimDevice::None) return area;
  const engine::SafeArea n = kPortraitSafe[static_cast<int>(Sim())];
  // On 1125x2436 this gives y 102 and height 2202, leaving 132 pixels free at the top.
  return {n.x * float(w), n.y * float(h), n.width * float(w), n.height * float(h)};
}

void MSafeArea::ApplySafeArea(engine::SafeArea r) {
  // Stored before the axes below are overridden, because Refresh compares it with the unmodified
  // area from GetSafeArea.
  LastSafeArea = r;
  const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
  if (!ConformX) {
    r.x = 0;
    r.width = w;
  }
  if (!ConformY) {
    r.y = 0;
    r.height = h;
  }
  engine::ui::RectTransform* panel = Panel.Get();
  // A zero extent would divide by zero in the anchors.
  if (!panel || w <= 0 || h <= 0) return;
  panel->anchorMin = {r.x / w, r.y / h};
  panel->anchorMax = {(r.x + r.width) / w, (r.y + r.height) / h};
  if (Logging)
    engine::Log::Info(fmt::format("New safe area applied to {0}: x={1}, y={2}, w={3}, h={4} on full extents w={5}, h={6}",
                                  GetSceneObject().Name(), r.x, r.y, r.width, r.height, w, h));
}
