/*
 * Assembles ready-to-use controls from scene objects, rects and components. Each public method
 * holds an Engine::BuildScope for its whole body, makes its root through NewRect (the canvas makes
 * its own), adds components and children, wires the references between them and returns the main
 * component. Starting values are applied after the wiring, because setters such as Toggle::SetIsOn
 * act on the linked parts. Callers get default sizes and can change them through the rect
 * afterwards.
 */
#include "engine/ui/UIBuilder.h"

#include "engine/core/Engine.h"

namespace engine::ui {
namespace {

// Opens no BuildScope itself; each caller already holds one. Only position and size are set, so
// anchors and pivot keep the RectTransform defaults until a caller changes them.
RectTransform* NewRect(Engine& engine, std::string name, Transform* parent, glm::vec2 position, glm::vec2 size) {
  SceneObject* o = engine.CreateObject(std::move(name), parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return rt;
}

}  // namespace

// Takes no parent, so the canvas object is created without one, unlike the other builders'
// objects.
Canvas* UIBuilder::CreateCanvas(Engine& engine, std::string name, int sortOrder) {
  Engine::BuildScope scope(engine);
  SceneObject* o = engine.CreateObject(std::move(name));
  o->AddComponent<RectTransform>();
  auto* c = o->AddComponent<Canvas>();
  c->sortOrder = sortOrder;
  return c;
}

RectTransform* UIBuilder::CreateRect(Engine& engine, std::string name, Transform* parent, glm::vec2 position,
                                     glm::vec2 size) {
  Engine::BuildScope scope(engine);
  return NewRect(engine, std::move(name), parent, position, size);
}

UIImage* UIBuilder::CreateImage(Engine& engine, std::string name, Transform* parent, std::shared_ptr<Sprite> sprite,
                                glm::vec4 color) {
  Engine::BuildScope scope(engine);
  auto* rt = NewRect(engine, std::move(name), parent, {0, 0}, {100, 100});
  auto* img = rt->GetSceneObject().AddComponent<UIImage>();
  img->sprite = std::move(sprite);
  img->color = color;
  return img;
}

Text* UIBuilder::CreateText(Engine& engine, std::string name, Transform* parent, std::string text, float fontSize,
                            glm::vec4 color) {
  Engine::BuildScope scope(engine);
  // The box height follows the font size: 48 gives 72, room for one line but not two, which need
  // 96. Since wrap is on by default, text wider than 400 breaks into further lines and runs past
  // the box unless the caller enlarges it.
  auto* rt = NewRect(engine, std::move(name), parent, {0, 0}, {400, fontSize * 1.5f});
  auto* t = rt->GetSceneObject().AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = color;
  return t;
}

Button* UIBuilder::CreateButton(Engine& engine, std::string name, Transform* parent, std::string label,
                                std::shared_ptr<Sprite> background) {
  Engine::BuildScope scope(engine);
  auto* rt = NewRect(engine, std::move(name), parent, {0, 0}, {400, 140});
  auto* img = rt->GetSceneObject().AddComponent<UIImage>();
  img->sprite = std::move(background);
  auto* b = rt->GetSceneObject().AddComponent<Button>();
  // The image sits on the same object as the button and must exist first, so it can be handed over
  // as the target graphic.
  b->targetGraphic = img;
  // An empty label creates no child at all, so code that looks up "Label" must cope with not
  // finding it. The Text constructor turns raycastTarget off, which leaves pointer hits to the
  // background.
  if (!label.empty()) {
    auto* lrt = NewRect(engine, "Label", &rt->GetTransform(), {0, 0}, {0, 0});
    lrt->Stretch(10);
    auto* t = lrt->GetSceneObject().AddComponent<Text>();
    t->text = std::move(label);
    t->fontSize = 56;
    t->outlineWidth = 3;
    t->outlineColor = {0.1f, 0.1f, 0.2f, 1};
  }
  return b;
}

Toggle* UIBuilder::CreateToggle(Engine& engine, std::string name, Transform* parent, bool isOn) {
  Engine::BuildScope scope(engine);
  auto* rt = NewRect(engine, std::move(name), parent, {0, 0}, {100, 100});
  auto* bg = rt->GetSceneObject().AddComponent<UIImage>();
  auto* t = rt->GetSceneObject().AddComponent<Toggle>();
  t->targetGraphic = bg;
  auto* crt = NewRect(engine, "Checkmark", &rt->GetTransform(), {0, 0}, {0, 0});
  crt->Stretch(12);
  auto* check = crt->GetSceneObject().AddComponent<UIImage>();
  check->color = {0.2f, 0.7f, 0.3f, 1};
  // Keeps the check mark from taking pointer hits meant for the box beneath it.
  check->raycastTarget = false;
  t->graphic = check;
  // Must follow the graphic assignment. Even when isOn is false, and so equal to the initial
  // value, the call hides the check mark through UpdateGraphic. Passing false for notify keeps
  // construction silent.
  t->SetIsOn(isOn, false);
  return t;
}

Slider* UIBuilder::CreateSlider(Engine& engine, std::string name, Transform* parent, float minValue, float maxValue,
                                float value) {
  Engine::BuildScope scope(engine);
  auto* rt = NewRect(engine, std::move(name), parent, {0, 0}, {600, 60});
  auto* bg = rt->GetSceneObject().AddComponent<UIImage>();
  bg->color = {0.2f, 0.2f, 0.25f, 1};
  auto* area = NewRect(engine, "Fill Area", &rt->GetTransform(), {0, 0}, {0, 0});
  area->Stretch();
  auto* fill = NewRect(engine, "Fill", &area->GetTransform(), {0, 0}, {0, 0});
  fill->Stretch();
  auto* fillImg = fill->GetSceneObject().AddComponent<UIImage>();
  fillImg->color = {0.3f, 0.75f, 1, 1};
  fillImg->raycastTarget = false;
  // Handle and Fill are siblings under the same area, so both are placed relative to the same
  // rect.
  auto* handle = NewRect(engine, "Handle", &area->GetTransform(), {0, 0}, {60, 0});
  auto* handleImg = handle->GetSceneObject().AddComponent<UIImage>();
  auto* s = rt->GetSceneObject().AddComponent<Slider>();
  s->minValue = minValue;
  s->maxValue = maxValue;
  s->fillRect = fill;
  s->handleRect = handle;
  // Here the target graphic is the handle, whereas the button, toggle and input field use their
  // background.
  s->targetGraphic = handleImg;
  // Comes last so that the range and both rects are in place when the starting value is applied.
  s->SetValue(value, false);
  return s;
}

InputField* UIBuilder::CreateInputField(Engine& engine, std::string name, Transform* parent,
                                        std::string placeholder) {
  Engine::BuildScope scope(engine);
  auto* rt = NewRect(engine, std::move(name), parent, {0, 0}, {500, 100});
  auto* bg = rt->GetSceneObject().AddComponent<UIImage>();
  auto* f = rt->GetSceneObject().AddComponent<InputField>();
  f->targetGraphic = bg;
  f->transition = Transition::ColorTint;
  auto* trt = NewRect(engine, "Text", &rt->GetTransform(), {0, 0}, {0, 0});
  trt->Stretch(12);
  auto* text = trt->GetSceneObject().AddComponent<Text>();
  text->alignment = TextAnchor::MiddleLeft;
  // Without wrapping the typed text is not broken at the box width; being left-aligned, a long
  // entry runs out past the right edge.
  text->wrap = false;
  text->fontSize = 48;
  text->color = {0.1f, 0.1f, 0.1f, 1};
  f->textComponent = text;
  auto* prt = NewRect(engine, "Placeholder", &rt->GetTransform(), {0, 0}, {0, 0});
  // Inset, alignment, wrapping and font size match the typed text, so the hint sits exactly where
  // typing will appear. Change both together; only the colour differs.
  prt->Stretch(12);
  auto* ph = prt->GetSceneObject().AddComponent<Text>();
  ph->text = std::move(placeholder);
  ph->alignment = TextAnchor::MiddleLeft;
  ph->wrap = false;
  ph->fontSize = 48;
  ph->color = {0.5f, 0.5f, 0.5f, 1};
  f->placeholder = ph;
  return f;
}

}  // namespace engine::ui
