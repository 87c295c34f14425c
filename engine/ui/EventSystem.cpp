/*
 * Turns the engine's pointer state into handler calls. A ray-cast collects the graphics under a
 * point in draw order, flips the list, and climbs from each graphic to its nearest live handler.
 * OnUpdate settles hover first, then press or drag, then release, and remembers the hovered,
 * pressed and selected components in Refs between updates.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIWalker.h"

namespace engine::ui {
namespace {

PointerHandler* HandlerOf(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

glm::vec2 ScreenSize() { return {float(Screen::Width()), float(Screen::Height())}; }

// Nearest live component implementing PointerHandler, from the object up to its root.
Component* FindHandler(SceneObject& o) {
  // A hit on a label inside a button thus reaches the button when the label has no handler of its
  // own.
  for (Transform* t = &o.GetTransform(); t; t = t->Parent())
    for (auto& c : t->GetSceneObject().Components())
      if (c->IsActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return c.get();
  return nullptr;
}

// clipRect holds the minimum corner in xy and the size in zw; points on the edge count as inside.
bool InClip(const UIVisit& v, glm::vec2 p) {
  if (!v.clip) return true;
  return p.x >= v.clipRect.x && p.y >= v.clipRect.y && p.x <= v.clipRect.x + v.clipRect.z &&
         p.y <= v.clipRect.y + v.clipRect.w;
}

}  // namespace

EventSystem* EventSystem::Current() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->FindFirst<EventSystem>() : nullptr;
}

EventSystem* EventSystem::Ensure(Engine& engine) {
  if (auto* es = engine.FindFirst<EventSystem>()) return es;
  return engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
}

std::vector<UIRaycastHit> EventSystem::RaycastAll(Engine& engine, glm::vec2 screen, glm::vec2 screenSize) {
  std::vector<UIRaycastHit> hits;
  UIWalker::Walk(engine, screenSize, [&](const UIVisit& v) {
    if (!v.graphic->raycastTarget || !v.group.blocksRaycasts) return;
    if (!InClip(v, screen) || !v.layout.Contains(screen)) return;
    UIRaycastHit h;
    h.graphic = v.graphic;
    // This may be null: the hit stays in the list and still covers whatever lies beneath it.
    h.handlerComponent = FindHandler(v.graphic->GetSceneObject());
    h.handler = HandlerOf(h.handlerComponent);
    hits.push_back(h);
  });
  std::reverse(hits.begin(), hits.end());  // drawn last = on top
  return hits;
}

UIRaycastHit EventSystem::Raycast(Engine& engine, glm::vec2 screen, glm::vec2 screenSize) {
  auto all = RaycastAll(engine, screen, screenSize);
  return all.empty() ? UIRaycastHit{} : all.front();
}

bool EventSystem::IsPointerOverUI(Engine& engine, glm::vec2 screen) {
  return Raycast(engine, screen, ScreenSize()).graphic != nullptr;
}

bool EventSystem::IsPointerOverUI() {
  Engine* e = Engine::CurrentOrNull();
  return e && IsPointerOverUI(*e, e->GetInput().PointerPosition());
}

void EventSystem::SetSelected(Component* c) {
  if (selected_.Get() == c) return;
  Component* old = selected_.Get();
  // Stored before the callbacks, so a handler that asks for the selection sees the new one. If
  // OnDeselect selects something else, the check below drops the outdated OnSelect.
  selected_ = c;
  if (auto* h = HandlerOf(old)) h->OnDeselect();
  if (auto* h = HandlerOf(c); h && selected_.Get() == c) h->OnSelect();
}

void EventSystem::OnUpdate() {
  Engine& engine = Engine::Current();
  const Input& in = engine.GetInput();
  PointerEventData e;
  e.position = in.PointerPosition();
  e.delta = in.PointerDelta();
  e.button = pointerButton;
  e.pressPosition = pressPosition_;

  // Unseen, hover only tints what no one sees: the pointer is looked up when a press needs it.
  const bool look = engine.Presenting() || in.ButtonDown(pointerButton);
  // Without a look the old hover stands, so no enter or exit fires.
  Component* over = look ? Raycast(engine, e.position, ScreenSize()).handlerComponent : hovered_.Get();

  // Hover follows the pointer, and the handler holding a press stays pressed wherever it goes.
  if (hovered_.Get() != over) {
    if (auto* h = HandlerOf(hovered_.Get())) h->OnPointerExit(e);
    hovered_ = over;
    if (auto* h = HandlerOf(over)) h->OnPointerEnter(e);
  }

  if (in.ButtonDown(pointerButton)) {
    pressPosition_ = e.position;
    e.pressPosition = e.position;
    // A press anywhere else takes the keyboard focus away.
    if (selected_.Get() && selected_.Get() != over) SetSelected(nullptr);
    // Null when the press lands on no handler; the later drag and release then reach nobody.
    pressed_ = over;
    if (auto* h = HandlerOf(over)) h->OnPointerDown(e);
  } else if (in.Button(pointerButton) && e.delta != glm::vec2(0)) {
    if (auto* h = HandlerOf(pressed_.Get())) h->OnDrag(e);
  }

  // Separate from the press branch, so a tap that goes down and up within one update still gets
  // both calls and its click.
  if (in.ButtonUp(pointerButton)) {
    Component* pressed = pressed_.Get();
    // Cleared before the callbacks, so a handler that disables this system from OnPointerUp does
    // not get a second up from OnDisable.
    pressed_.Reset();
    if (auto* h = HandlerOf(pressed)) {
      h->OnPointerUp(e);
      // Re-check: listeners of the up may have moved things; the click needs the same handler.
      UIRaycastHit again = Raycast(engine, e.position, ScreenSize());
      if (again.handlerComponent == pressed && pressed->IsActiveAndEnabled()) h->OnPointerClick(e);
    }
  }
}

// Ends hover and press with blank event data and no click, so their handlers are not left waiting.
// The selection is kept.
void EventSystem::OnDisable() {
  if (auto* h = HandlerOf(hovered_.Get())) h->OnPointerExit(PointerEventData{});
  if (auto* h = HandlerOf(pressed_.Get())) h->OnPointerUp(PointerEventData{});
  hovered_.Reset();
  pressed_.Reset();
}

}  // namespace engine::ui
