#pragma once
// The small pieces the HUD's additions (tutorial, settings, cards) are made of, in the HUD's
// look: raised rounded faces, outlined captions, full-screen shades and modal panels. Sizes are
// in the canvas's reference pixels (1080 x 1920).
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class Engine;
class SceneObject;
class Transform;
namespace ui {
class Button;
struct Sprite;
class Text;
}  // namespace ui
}  // namespace engine

namespace HudWidgets {

inline constexpr glm::vec4 kInk{0.12f, 0.1f, 0.22f, 1};
inline constexpr glm::vec4 kGold{1.f, 0.84f, 0.25f, 1};

// A raised face: vertical gradient, dark border, a lip under it and a gloss on top.
std::shared_ptr<engine::ui::Sprite> RaisedFace(glm::vec4 top, glm::vec4 bottom, float radius = 36);
std::shared_ptr<engine::ui::Sprite> GreenFace();
std::shared_ptr<engine::ui::Sprite> PaperFace();

// A label that never takes the pointer, with an outline in ink when `outline`. `key` is the
// strings table's key of its text (rewritten when the language changes); "" for a label the
// game writes itself.
engine::ui::Text* Caption(engine::Engine& e, const std::string& name, engine::Transform* parent,
                          const std::string& key, float size, glm::vec2 pos, glm::vec2 box,
                          glm::vec4 color = glm::vec4(1), bool outline = true);
// `key`: the strings table's key of the button's caption; "" for none.
engine::ui::Button* FaceButton(engine::Engine& e, const std::string& name, engine::Transform* parent,
                               const std::string& key, std::shared_ptr<engine::ui::Sprite> face, glm::vec2 anchor,
                               glm::vec2 pos, glm::vec2 size);
// A full-screen dark layer that also keeps clicks from what lies below.
engine::SceneObject* Shade(engine::Engine& e, const std::string& name, engine::Transform* parent, float alpha = 0.6f);

// A hidden modal: shade, paper panel of `size`, title (a strings table key), and a close button `closeName` at the
// top right that hides it. *content receives the panel.
engine::SceneObject* ModalPanel(engine::Engine& e, engine::Transform* canvas, const std::string& name,
                                const std::string& titleKey, const std::string& closeName, glm::vec2 size,
                                engine::Transform** content, engine::ui::Button** close = nullptr);

}  // namespace HudWidgets
