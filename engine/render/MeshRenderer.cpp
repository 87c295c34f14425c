/*
 * Works out which material and property values a renderer draws with, and keeps the renderer in
 * the live list from OnEnable until OnDisable or destruction.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/LiveList.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  sharedMaterial_ = std::move(m);
  instance_.reset();
}

Material* MeshRenderer::GetMaterialInstance() {
  // Made once and kept, so later calls return the same material; SetSharedMaterial drops it, after
  // which a pointer held from here may dangle.
  if (!instance_) instance_ = sharedMaterial_ ? sharedMaterial_->Clone() : Material::CreateToon(glm::vec4(1));
  return instance_.get();
}

float MeshRenderer::EffectiveFloat(int id, float fallback) const {
  // An override stored under this id with another type is skipped, not converted, and the
  // material's value is used.
  if (const auto* v = block_.Find(id); v && std::holds_alternative<float>(*v)) return std::get<float>(*v);
  const Material* m = DrawnMaterial();
  return m ? m->Properties().GetFloat(id, fallback) : fallback;
}

glm::vec4 MeshRenderer::EffectiveColor(int id, glm::vec4 fallback) const {
  if (const auto* v = block_.Find(id); v && std::holds_alternative<glm::vec4>(*v)) return std::get<glm::vec4>(*v);
  const Material* m = DrawnMaterial();
  return m ? m->Properties().GetColor(id, fallback) : fallback;
}

const glm::mat4& MeshRenderer::ModelMatrix() const { return GetTransform().LocalToWorld(); }

MeshRenderer::~MeshRenderer() { LiveList<MeshRenderer>::Remove(this); }
void MeshRenderer::OnEnable() { LiveList<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { LiveList<MeshRenderer>::Remove(this); }

}  // namespace engine
