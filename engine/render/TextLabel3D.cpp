/*
 * Lists a label in LiveList<TextLabel3D> from OnEnable until OnDisable, or until destruction if
 * that comes first.
 */
#include "engine/render/TextLabel3D.h"

#include "engine/render/LiveList.h"

namespace engine {

TextLabel3D::~TextLabel3D() { LiveList<TextLabel3D>::Remove(this); }
void TextLabel3D::OnEnable() { LiveList<TextLabel3D>::Add(this); }
void TextLabel3D::OnDisable() { LiveList<TextLabel3D>::Remove(this); }

}  // namespace engine
