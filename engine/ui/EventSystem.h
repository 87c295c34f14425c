#pragma once
// Routes the pointer to the interface. A Behaviour: put one in the scene (EventSystem::Ensure);
// it reads engine Input in the Update phase (its own OnUpdate) and delivers enter/exit, down,
// up, click (release over the handler that took the press) and drag. The ray-cast itself needs
// no EventSystem, so "is the pointer over the interface" works from any behaviour at any time.
//
// Topmost first: canvases by sort order (higher on top), then hierarchy order, later siblings
// and children over earlier ones. A hit needs a live Graphic with raycastTarget, inside its
// rect (and masks), and every CanvasGroup above it blocking raycasts. A widget in a group that
// is not interactable still stops the pointer, it just takes no click.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class Graphic;

struct UIRaycastHit {
  Graphic* graphic = nullptr;           // the topmost target
  Component* handlerComponent = nullptr;  // its nearest live pointer handler, may be null
  PointerHandler* handler = nullptr;
};

class EventSystem : public Behaviour {
 public:
  int pointerButton = 0;  // the button that presses widgets

  // The live event system of the loaded scenes, or null.
  static EventSystem* Current();
  // Finds one or creates an object "EventSystem" holding one.
  static EventSystem* Ensure(Engine& engine);

  // Every target under a screen point, topmost first.
  static std::vector<UIRaycastHit> RaycastAll(Engine& engine, glm::vec2 screen, glm::vec2 screenSize);
  static UIRaycastHit Raycast(Engine& engine, glm::vec2 screen, glm::vec2 screenSize);
  // Over any target at the current pointer of the current engine (screen size from Screen).
  static bool IsPointerOverUI();
  static bool IsPointerOverUI(Engine& engine, glm::vec2 screen);

  // Keyboard focus (input fields).
  Component* Selected() const { return selected_.Get(); }
  void SetSelected(Component* c);
  // The handler under the pointer and the one holding the press, or null.
  Component* Hovered() const { return hovered_.Get(); }
  Component* Pressed() const { return pressed_.Get(); }

  void OnUpdate() override;

 protected:
  void OnDisable() override;

 private:
  Ref<Component> hovered_, pressed_, selected_;
  glm::vec2 pressPosition_{0};
};

}  // namespace engine::ui
