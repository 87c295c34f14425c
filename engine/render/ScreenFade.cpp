/*
 * Lists a fade in LiveList<ScreenFade> from OnEnable until OnDisable, or until destruction if that
 * comes first.
 */
#include "engine/render/ScreenFade.h"

#include "engine/render/LiveList.h"

namespace engine {

ScreenFade::~ScreenFade() { LiveList<ScreenFade>::Remove(this); }
void ScreenFade::OnEnable() { LiveList<ScreenFade>::Add(this); }
void ScreenFade::OnDisable() { LiveList<ScreenFade>::Remove(this); }

}  // namespace engine
