/*
 * Registers a line in the live list while enabled and withdraws it on disable or destruction.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/LiveList.h"

namespace engine {

LineRenderer::~LineRenderer() { LiveList<LineRenderer>::Remove(this); }
void LineRenderer::OnEnable() { LiveList<LineRenderer>::Add(this); }
void LineRenderer::OnDisable() { LiveList<LineRenderer>::Remove(this); }

}  // namespace engine
