#pragma once
// Short-hands that create interface objects with the components they need, for scene builders
// and tests. Every object gets a RectTransform; the size is in canvas units.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"

namespace engine {
class Engine;
class Transform;
}

namespace engine::ui {

class UIBuilder {
 public:
  static Canvas* CreateCanvas(Engine& engine, std::string name, int sortOrder = 0);
  // An empty rect, centred in its parent at `position` with `size`.
  static RectTransform* CreateRect(Engine& engine, std::string name, Transform* parent, glm::vec2 position = {0, 0},
                                   glm::vec2 size = {100, 100});
  static UIImage* CreateImage(Engine& engine, std::string name, Transform* parent,
                              std::shared_ptr<Sprite> sprite = nullptr, glm::vec4 color = glm::vec4(1));
  static Text* CreateText(Engine& engine, std::string name, Transform* parent, std::string text,
                          float fontSize = 48, glm::vec4 color = glm::vec4(1));
  // A background image with a centred label child named "Label".
  static Button* CreateButton(Engine& engine, std::string name, Transform* parent, std::string label,
                              std::shared_ptr<Sprite> background = nullptr);
  // A box with a check mark child named "Checkmark" (its graphic).
  static Toggle* CreateToggle(Engine& engine, std::string name, Transform* parent, bool isOn = false);
  // Background, "Fill Area"/"Fill" and "Handle" children.
  static Slider* CreateSlider(Engine& engine, std::string name, Transform* parent, float minValue = 0,
                              float maxValue = 1, float value = 0);
  // Background with "Text" and "Placeholder" labels.
  static InputField* CreateInputField(Engine& engine, std::string name, Transform* parent,
                                      std::string placeholder = "");
};

}  // namespace engine::ui
