#pragma once
// A triangle mesh with per-vertex colours, built by code (primitives, or parts combined into one
// model). Uploaded to the GPU once; Touch() after editing the arrays makes the renderer re-upload.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

namespace engine {

// One vertex as built on the CPU.
struct MeshVertex {
  glm::vec3 position{0};  // model space, world units
  glm::vec3 normal{0, 1, 0};
  glm::vec4 color{1};  // linear 0..1, multiplied with the material colour
};

class Mesh {
 public:
  Mesh();
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // triangles, outward faces counter-clockwise seen from outside
  // Drawn in this mesh's place (its outline too) where one unit of its draw group, or of its own
  // model when it has no group, spans fewer than `coarseBelow` pixels on screen: the same shape
  // with fewer segments, made once. May be null (always this mesh).
  std::shared_ptr<Mesh> coarse;
  float coarseBelow = 0;  // pixels on screen per model unit

  // Unique for the run; the renderer's upload cache is keyed by it.
  uint64_t Id() const { return id_; }
  uint64_t Version() const { return version_; }
  void Touch() { ++version_; }
  size_t TriangleCount() const { return indices.size() / 3; }
  // Axis-aligned bounds of the vertices in model space (zero box when empty).
  glm::vec3 BoundsMin() const;
  glm::vec3 BoundsMax() const;

  // Primitives centred on the origin (the cone and the capsule stand on Y), in one colour.
  static std::shared_ptr<Mesh> Box(glm::vec3 size = glm::vec3(1), glm::vec4 color = glm::vec4(1));
  // A box whose edges are rounded by `radius` (world units, clamped to half the smallest side).
  static std::shared_ptr<Mesh> RoundedBox(glm::vec3 size, float radius, int segments = 3,
                                          glm::vec4 color = glm::vec4(1));
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 20, int rings = 12,
                                      glm::vec4 color = glm::vec4(1));
  // height: total, tip to tip, along Y.
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f, int segments = 16,
                                       glm::vec4 color = glm::vec4(1));
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.f, int segments = 20,
                                        glm::vec4 color = glm::vec4(1));
  // Base at y = -height/2, tip at +height/2.
  static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.f, int segments = 20,
                                    glm::vec4 color = glm::vec4(1));
  // Lies in XZ facing +Y.
  static std::shared_ptr<Mesh> Plane(glm::vec2 size = glm::vec2(10), glm::vec4 color = glm::vec4(1));

 private:
  uint64_t id_;
  uint64_t version_ = 1;
};

// Combines parts (each with its own placement and colour) into one mesh: a chunky figure, a
// weapon, a prop, drawn in one call.
class MeshBuilder {
 public:
  // The part's vertex colours are multiplied by `tint`.
  MeshBuilder& Add(const Mesh& part, const glm::mat4& transform, glm::vec4 tint = glm::vec4(1));
  MeshBuilder& Add(const Mesh& part, glm::vec3 position, glm::quat rotation = glm::quat(1, 0, 0, 0),
                   glm::vec3 scale = glm::vec3(1), glm::vec4 tint = glm::vec4(1));
  std::shared_ptr<Mesh> Build() const;

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace engine
