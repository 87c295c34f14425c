#pragma once
// Turns every live Canvas into a draw list the renderer can submit after the 3D pass.
#include <glm/glm.hpp>

#include "engine/ui/UIDrawList.h"

namespace engine {
class Engine;
}

namespace engine::ui {

// Walks every live Canvas in sort order (then creation order) and appends all visible widgets
// to `out` (cleared first). screenSize is the framebuffer size in pixels; layout uses it.
void BuildUIDrawList(engine::Engine& engine, glm::ivec2 screenSize, UIDrawList& out);

}  // namespace engine::ui
