/*
 * Supplies shared builders for HUD pieces, each resting on the simpler ones: the green and paper
 * faces are RaisedFace with fixed colours, and ModalPanel combines a shade, a paper face, a
 * caption and a face button. Callers pass the parent and get back a component or object to wire up
 * further.
 */
#include "game/scenes/HudWidgets.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UIBuilder.h"
#include "game/framework/LocalizedText.h"

using engine::ui::UIBuilder;

namespace HudWidgets {

std::shared_ptr<engine::ui::Sprite> RaisedFace(glm::vec4 top, glm::vec4 bottom, float radius) {
  engine::ui::PanelStyle style;
  style.radius = radius;
  style.top = top;
  style.bottom = bottom;
  style.borderWidth = 5;
  style.borderColor = {0.1f, 0.08f, 0.2f, 0.9f};
  style.lipHeight = 10;
  style.gloss = 0.35f;
  return engine::ui::SpriteFactory::Panel(style);
}

std::shared_ptr<engine::ui::Sprite> GreenFace() { return RaisedFace({0.45f, 0.9f, 0.35f, 1}, {0.2f, 0.65f, 0.2f, 1}); }
std::shared_ptr<engine::ui::Sprite> PaperFace() {
  return RaisedFace({0.98f, 0.95f, 0.88f, 1}, {0.88f, 0.82f, 0.72f, 1}, 48);
}

engine::ui::Text* Caption(engine::Engine& e, const std::string& name, engine::Transform* parent,
                          const std::string& key, float size, glm::vec2 pos, glm::vec2 box, glm::vec4 color,
                          bool outline) {
  auto* t = UIBuilder::CreateText(e, name, parent, "", size, color);
  t->Rect()->Place({0.5f, 0.5f}, pos, box);
  // Outline width follows the text size: an 80 title gets 4, a 24 card label gets 2, and exactly
  // 40 still gets 2.
  t->outlineWidth = outline ? (size > 40 ? 4.f : 2.f) : 0.f;
  t->outlineColor = kInk;
  t->wrap = false;
  t->raycastTarget = false;
  if (!key.empty()) Localization::Localize(t, key);
  return t;
}

engine::ui::Button* FaceButton(engine::Engine& e, const std::string& name, engine::Transform* parent,
                               const std::string& key, std::shared_ptr<engine::ui::Sprite> face, glm::vec2 anchor,
                               glm::vec2 pos, glm::vec2 size) {
  // The key is passed as the caption first, then the button's text is bound to the strings table;
  // an empty key skips the binding.
  auto* b = UIBuilder::CreateButton(e, name, parent, key, std::move(face));
  b->GetSceneObject().GetComponent<engine::ui::RectTransform>()->Place(anchor, pos, size);
  if (!key.empty()) Localization::Localize(b->GetSceneObject().GetComponentInChildren<engine::ui::Text>(true), key);
  return b;
}

engine::SceneObject* Shade(engine::Engine& e, const std::string& name, engine::Transform* parent, float alpha) {
  auto* img = UIBuilder::CreateImage(e, name, parent, nullptr, {0, 0, 0, alpha});
  img->Rect()->Stretch();
  return &img->GetSceneObject();
}

// Positions derive from `size`, measured from the panel's centre. For 1020 x 1560 the title is at
// y 690 in a box 780 wide, and the close button is centred at (440, 710), its edges 10 inside the
// panel's top and right. `content` must not be null, as it is written without a check; `close` may
// be.
engine::SceneObject* ModalPanel(engine::Engine& e, engine::Transform* canvas, const std::string& name,
                                const std::string& titleKey, const std::string& closeName, glm::vec2 size,
                                engine::Transform** content, engine::ui::Button** close) {
  auto* root = UIBuilder::CreateRect(e, name, canvas);
  root->Stretch();
  // Created before the panel so that it lies beneath it.
  Shade(e, name + "Shade", &root->GetTransform());
  auto* panel = UIBuilder::CreateImage(e, name + "Panel", &root->GetTransform(), PaperFace());
  panel->Rect()->Place({0.5f, 0.5f}, {0, 0}, size);
  Caption(e, name + "TitleTxt", &panel->GetTransform(), titleKey, 80, {0, size.y * 0.5f - 90}, {size.x - 240, 110}, kGold);
  auto* x = FaceButton(e, closeName, &panel->GetTransform(), "",
                       RaisedFace({0.95f, 0.4f, 0.35f, 1}, {0.8f, 0.2f, 0.2f, 1}, 30), {0.5f, 0.5f},
                       {size.x * 0.5f - 70, size.y * 0.5f - 70}, {120, 120});
  auto* cross = UIBuilder::CreateImage(e, closeName + "Icon", &x->GetTransform(), engine::ui::SpriteFactory::Close(96));
  cross->Rect()->Place({0.5f, 0.5f}, {0, 4}, {70, 70});
  cross->raycastTarget = false;
  engine::Ref<engine::SceneObject> self(&root->GetSceneObject());
  // Hides the root, and so the shade and panel together. Callers can add their own handlers to the
  // button returned through `close`.
  x->onClick.Add([self] {
    if (auto* o = self.Get()) o->SetActive(false);
  });
  *content = &panel->GetTransform();
  if (close) *close = x;
  // Hidden only once everything is built; the caller gets it inactive and shows it with
  // SetActive(true).
  root->GetSceneObject().SetActive(false);
  return &root->GetSceneObject();
}

}  // namespace HudWidgets
