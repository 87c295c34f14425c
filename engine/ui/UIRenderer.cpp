/*
 * Rebuilds the draw list by letting the walker pick widgets and order, while each graphic emits
 * its own geometry through one shared builder.
 */
#include "engine/ui/UIRenderer.h"

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIWalker.h"

namespace engine::ui {

void BuildUIDrawList(engine::Engine& engine, glm::ivec2 screenSize, UIDrawList& out) {
  out.Clear();
  UIMeshBuilder mb(out);
  UIWalker::Walk(engine, glm::vec2(screenSize), [&](const UIVisit& v) {
    glm::vec4 c = v.graphic->color * v.graphic->tint;
    c.a *= v.group.alpha;
    if (c.a <= 0) return;
    // An empty clip would hide the whole widget, so no geometry is built.
    if (v.clip && (v.clipRect.z <= 0 || v.clipRect.w <= 0)) return;
    mb.SetClip(v.clip, v.clipRect);
    v.graphic->Populate(mb, v.layout, c);
  });
}

}  // namespace engine::ui
