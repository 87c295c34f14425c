#pragma once
// Clips the drawing and the pointer of its descendants to its own screen rectangle
// (axis-aligned bounds; rotation is not honoured).
#include "engine/core/Component.h"

namespace engine::ui {

class RectMask : public Component {};

}  // namespace engine::ui
