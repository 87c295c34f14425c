#pragma once
// Fits a UI panel to the screen's safe area (notches, rounded corners, the home indicator), and
// follows it when the screen's size or orientation changes.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

class MSafeArea : public engine::Behaviour {
 public:
  enum class SimDevice { None = 0, iPhoneX = 1, iPhoneXsMax = 2, Pixel3XL_LSL = 3, Pixel3XL_LSR = 4 };

  engine::Ref<engine::ui::RectTransform> Panel;  // this object's rect, found on the first frame
  bool ConformX = true;  // follow the safe area horizontally
  bool ConformY = true;  // and vertically
  bool Logging = false;
  engine::SafeArea LastSafeArea{};
  glm::ivec2 LastScreenSize{0};
  engine::ScreenOrientation LastOrientation = engine::ScreenOrientation::AutoRotation;
  glm::vec2 currentResolution{0};  // the screen size the last frame saw

  // The phone simulated from the screen size; only while SimulateDevices() is set (design
  // tools). Both the engine's own.
  static SimDevice& Sim();
  static bool& SimulateDevices();

  // A notch simulated by insets from each edge in pixels (left, top, right, bottom), whatever
  // the screen's size; replaces the platform's report. All zero: none.
  static void SetSimulatedInsets(glm::vec4 ltrb);
  static glm::vec4 SimulatedInsets();
  // "L,T,R,B" in pixels, each 0 or more; false with a message for anything else.
  static bool ParseInsets(const std::string& text, glm::vec4& out, std::string& error);

  void Refresh();
  engine::SafeArea GetSafeArea();
  void ApplySafeArea(engine::SafeArea r);

 protected:
  void OnStart() override;
  void OnUpdate() override;
};
