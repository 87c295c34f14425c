#pragma once
// The automation dump's fields that the screen-shape checks read: `textRects` (for every shown
// label: the pixels its letters cover, `ink`, and the box they must stay in, `box`: the nearest
// picture it lies on, or the screen; and `under`, the pictures drawn over its letters afterwards,
// full-screen shades aside; and `onto`, the pictures drawn before it that its letters run onto,
// those holding all its letters aside; labels behind a shade are left out) and `unitRects` (for every slot of both boards: the pixels
// of its unit's figure and of its level label, or null for an empty slot), and `popups` (the
// queued popups and panels that show, and how many wait). Rectangles are
// [x, y, width, height] in screen pixels, as `buttons`.
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
namespace app {
class ScriptRunner;
}
}  // namespace engine

namespace game {
void AddShapeScriptFields(engine::app::ScriptRunner& runner, engine::Engine& engine);
// Every keyed label of the scenes, shown or hidden, written in every language: {"labels": N,
// "languages": [...], "misfits": [{key, lang, label, past, text, ink, rect, box}], "keysShown":
// ["LABEL: KEY"]}, where `past` names what the letters leave: "its rect", "its box" (the picture
// it lies on) or "the screen", and `keysShown` the labels whose text is a key of the table.
nlohmann::json StringFits(engine::Engine& engine);
}
