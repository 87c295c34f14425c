/*
 * Lists a bar in LiveList while it is enabled and removes it on disable or destruction.
 */
#include "engine/render/WorldBar.h"

#include "engine/render/LiveList.h"

namespace engine {

WorldBar::~WorldBar() { LiveList<WorldBar>::Remove(this); }
void WorldBar::OnEnable() { LiveList<WorldBar>::Add(this); }
void WorldBar::OnDisable() { LiveList<WorldBar>::Remove(this); }

}  // namespace engine
