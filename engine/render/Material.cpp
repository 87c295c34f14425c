/*
 * Builds materials as a shader kind plus a property block filled with defaults. The factories
 * start from the constructor's white "_Color" and overwrite it. Clone and Lerp work on whole
 * property blocks, so they carry over properties this code does not name.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

Material::Material(ShaderKind shader, std::string name) : shader_(shader), name_(std::move(name)) {
  SetColor("_Color", glm::vec4(1));
}

std::shared_ptr<Material> Material::CreateToon(glm::vec4 color, std::string name) {
  auto m = std::make_shared<Material>(ShaderKind::Toon, std::move(name));
  m->SetColor("_Color", color);
  m->SetColor("_ShadeColor", glm::vec4(0.62f, 0.58f, 0.78f, 1));
  m->SetFloat("_Bands", 2);
  m->SetColor("_RimColor", glm::vec4(1, 1, 1, 0.35f));
  m->SetFloat("_ShnIntense", 0);
  m->SetColor("_ShnColor", glm::vec4(1));
  m->SetColor("_OtlColor", glm::vec4(0.08f, 0.06f, 0.1f, 1));
  m->SetFloat("_OtlWidth", 0.025f);
  return m;
}

std::shared_ptr<Material> Material::CreateUnlit(glm::vec4 color, std::string name) {
  auto m = std::make_shared<Material>(ShaderKind::Unlit, std::move(name));
  m->SetColor("_Color", color);
  return m;
}

std::shared_ptr<Material> Material::Clone() const {
  auto m = std::make_shared<Material>(*this);
  m->name_ = name_ + " (Instance)";
  return m;
}

void Material::Lerp(const Material& a, const Material& b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  const Material& near = t >= 0.5f ? b : a;
  shader_ = near.shader_;
  // Collected in a separate block and stored last, so `a` or `b` may be this very material.
  MaterialPropertyBlock out = near.props_;
  for (const auto& e : a.props_.Entries()) {
    const MaterialValue* other = b.props_.Find(e.id);
    // A property missing from `b` or of another kind is not blended and stays as the nearer
    // material has it. Otherwise, 0.025 and 0.06 at t = 0.4 give 0.039.
    if (!other || other->index() != e.value.index()) continue;
    if (auto* f = std::get_if<float>(&e.value))
      out.SetFloat(e.id, *f + (std::get<float>(*other) - *f) * t);
    else if (auto* c = std::get_if<glm::vec4>(&e.value))
      out.SetColor(e.id, *c + (std::get<glm::vec4>(*other) - *c) * t);
  }
  props_ = std::move(out);
}

}  // namespace engine
