#pragma once
// Draws a mesh with a material at its object's transform. The shared material is used until
// GetMaterialInstance() gives this renderer its own copy; a property block overrides single
// properties for this renderer only (hit flashes) and never touches either material.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> material)
      : mesh(std::move(m)), sharedMaterial_(std::move(material)) {}
  ~MeshRenderer() override;

  std::shared_ptr<Mesh> mesh;  // may be null (draws nothing)
  bool castShadow = true;      // a BlobShadow on the object draws the shadow; kept for the game's data
  bool visible = true;         // hidden renderers keep their data and draw nothing

  const std::shared_ptr<Material>& GetSharedMaterial() const { return sharedMaterial_; }
  // Replaces the shared material and drops this renderer's instance.
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own material: cloned from the shared one on first use.
  Material* GetMaterialInstance();
  bool HasMaterialInstance() const { return instance_ != nullptr; }
  // Replaces this renderer's own material (the shared one is left as it is).
  void SetMaterialInstance(std::shared_ptr<Material> m) { instance_ = std::move(m); }
  // The material drawn: the instance when there is one, else the shared one (may be null).
  const Material* DrawnMaterial() const { return instance_ ? instance_.get() : sharedMaterial_.get(); }

  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void ClearPropertyBlock() { block_.Clear(); }
  bool HasPropertyBlock() const { return !block_.IsEmpty(); }
  const MaterialPropertyBlock& PropertyBlock() const { return block_; }

  // The value the renderer draws with: the override, else the drawn material's, else fallback.
  float EffectiveFloat(int id, float fallback = 0) const;
  glm::vec4 EffectiveColor(int id, glm::vec4 fallback = glm::vec4(0)) const;
  // Where the mesh is drawn: the object's own world matrix (a skinned renderer follows its bones).
  virtual const glm::mat4& ModelMatrix() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Material> sharedMaterial_;
  std::shared_ptr<Material> instance_;
  MaterialPropertyBlock block_;
};

}  // namespace engine
