#pragma once
// What the game's script commands and dump fields share: the running mode and HUD, where a
// player-board slot or its unit is seen on the screen, a pointer stroke, the result on show.
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class Engine;
namespace app {
class ScriptRunner;
}
}  // namespace engine

class GPMergeBase;
class MergeChamp;
class UIManager;
class UIResult;

namespace game::script {

// Pointer moves between press and release, like a hand would make.
constexpr int kDragMoves = 8;

GPMergeBase* Mode(engine::Engine& e);
UIManager* Hud(engine::Engine& e);
// The screen point of player-board slot `word`, or a script error naming what is missing.
glm::vec2 SlotPixel(engine::Engine& e, const std::string& word, const char* what = "SLOT");
// Where the unit of player-board slot `index` is seen: the first point up its figure whose
// camera ray picks that same slot (a unit in front may hide part of it), or its middle.
glm::vec2 UnitPixel(MergeChamp& board, int index);
// Press at the first point, glide over the others in several moves each, release at the last
// (or keep holding).
void Stroke(engine::app::ScriptRunner& r, const std::vector<glm::vec2>& points, bool release = true);
// The result screen on show, if any.
UIResult* ShownResult(engine::Engine& e);

}  // namespace game::script
