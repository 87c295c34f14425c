#pragma once
// Marks an object whose mesh renderers below it (a figure of rigid parts, a set of props) are
// drawn together: the renderer packs the parts that share a look into one mesh, each vertex with
// the index of its part, and draws them in one call with the parts' matrices and colours.
// Only grouping changes, never what a pixel shows.
#include "engine/core/Component.h"

namespace engine {

class DrawGroup : public Component {};

}  // namespace engine
