#pragma once
// A shader kind with named properties. Shared by every renderer that uses it; a renderer that
// needs its own values either overrides a few (property block) or clones it (material instance).
//
// Toon properties (all present on a toon material from CreateToon):
//   "_Color"       colour  base colour, multiplied with the vertex colours
//   "_ShadeColor"  colour  multiplier of the unlit bands (the shadow tint)
//   "_Bands"       float   lighting bands, 2 or 3
//   "_RimColor"    colour  rim light colour (alpha = strength)
//   "_ShnIntense"  float   hit flash strength 0..1 (0 = none): mixes "_ShnColor" over the lit colour
//   "_ShnColor"    colour  hit flash colour
//   "_OtlColor"    colour  outline colour
//   "_OtlWidth"    float   outline width in world units (0 = no outline)
#include <memory>
#include <string>

#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

// Which shader draws a material.
enum class ShaderKind {
  Toon,     // banded lighting, rim light, hit flash, outline
  Unlit,    // "_Color" times vertex colour, no lighting
  Overlay,  // unlit, alpha blended, drawn after opaque objects (fields, glows)
};

class Material {
 public:
  explicit Material(ShaderKind shader = ShaderKind::Toon, std::string name = "Material");
  static std::shared_ptr<Material> CreateToon(glm::vec4 color, std::string name = "Toon");
  static std::shared_ptr<Material> CreateUnlit(glm::vec4 color, std::string name = "Unlit");

  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  ShaderKind Shader() const { return shader_; }
  void SetShader(ShaderKind k) { shader_ = k; }

  void SetFloat(std::string_view name, float v) { props_.SetFloat(name, v); }
  void SetFloat(int id, float v) { props_.SetFloat(id, v); }
  void SetColor(std::string_view name, glm::vec4 c) { props_.SetColor(name, c); }
  void SetColor(int id, glm::vec4 c) { props_.SetColor(id, c); }
  void SetTexture(std::string_view name, std::shared_ptr<const Image> t) { props_.SetTexture(name, std::move(t)); }
  float GetFloat(std::string_view name) const { return props_.GetFloat(name); }
  float GetFloat(int id) const { return props_.GetFloat(id); }
  glm::vec4 GetColor(std::string_view name) const { return props_.GetColor(name); }
  glm::vec4 GetColor(int id) const { return props_.GetColor(id); }
  std::shared_ptr<const Image> GetTexture(std::string_view name) const { return props_.GetTexture(name); }
  bool HasProperty(std::string_view name) const { return props_.HasProperty(name); }
  const MaterialPropertyBlock& Properties() const { return props_; }

  // A copy with its own properties (named "<name> (Instance)").
  std::shared_ptr<Material> Clone() const;
  // Sets every float and colour property to the blend of `a` and `b` at t (0..1); textures and
  // the shader come from `b` when t >= 0.5, else from `a`.
  void Lerp(const Material& a, const Material& b, float t);

 private:
  ShaderKind shader_;
  std::string name_;
  MaterialPropertyBlock props_;
};

}  // namespace engine
