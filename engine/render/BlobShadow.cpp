/*
 * Keeps the shared live list in step: enabling adds a shadow, disabling or destroying removes it.
 */
#include "engine/render/BlobShadow.h"

#include "engine/render/LiveList.h"

namespace engine {

BlobShadow::~BlobShadow() { LiveList<BlobShadow>::Remove(this); }
void BlobShadow::OnEnable() { LiveList<BlobShadow>::Add(this); }
void BlobShadow::OnDisable() { LiveList<BlobShadow>::Remove(this); }

}  // namespace engine
