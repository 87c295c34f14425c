#pragma once
// Marks an object whose mesh renderers below it (a figure of rigid parts, a set of props) are
// drawn together: the renderer packs the parts that share a look into one mesh, each vertex with
// the index of its part, and draws them in one call with the parts' matrices and colours.
// Only grouping changes, never what a pixel shows. The group's size on screen also picks its
// parts' meshes: coarse where the figure is small (see Mesh::coarse).
#include "engine/core/Component.h"

namespace engine {

class DrawGroup : public Component {
 public:
  // Drawn from the full meshes at any size (a figure held up or singled out by a wide outline),
  // never from their coarse stand-ins.
  bool fullDetail = false;
};

}  // namespace engine
