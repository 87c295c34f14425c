/*
 * Generates the basic shapes and merges meshes into one. Round shapes describe a profile that
 * Revolve turns around Y, while boxes and planes are made of flat faces or grids. All of them wind
 * triangles counter-clockwise seen from outside and are centred on the origin. MeshBuilder then
 * transforms such parts and appends them to one vertex and index list.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

// Atomic, so meshes created on different threads still get distinct ids.
std::atomic<uint64_t> gNextMeshId{1};
constexpr float kPi = 3.14159265358979f;

// One point of a revolved profile: radius and height, and the outward normal in (radial, up).
struct ProfilePoint {
  float radius, y, nr, ny;
};

// Revolves a profile (top to bottom) around Y.
std::shared_ptr<Mesh> Revolve(const std::vector<ProfilePoint>& profile, int segments, glm::vec4 color) {
  auto mesh = std::make_shared<Mesh>();
  segments = std::max(3, segments);
  // The first and last columns share a position but are separate vertices, so the index code never
  // has to wrap around.
  const int cols = segments + 1;
  mesh->vertices.reserve(profile.size() * cols);
  for (auto p : profile) {
    if (std::abs(p.radius) < 1e-5f) p.radius = 0;  // exact poles: no sliver triangles
    for (int j = 0; j <= segments; ++j) {
      float t = 2 * kPi * float(j) / float(segments);
      float c = std::cos(t), s = std::sin(t);
      // Normalised here, so profiles may pass normals of any non-zero length, as Cone does.
      glm::vec3 n = glm::normalize(glm::vec3(p.nr * c, p.ny, p.nr * s));
      mesh->vertices.push_back({{p.radius * c, p.y, p.radius * s}, n, color});
    }
  }
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    const auto& a = profile[i];
    const auto& b = profile[i + 1];
    if (a.radius == b.radius && a.y == b.y) continue;  // a normal break, no surface
    // At a pole (radius 0) one triangle of each quad has no area: it is left out, so the
    // rasteriser never sets up a triangle that covers nothing.
    const bool poleA = std::abs(a.radius) < 1e-5f, poleB = std::abs(b.radius) < 1e-5f;
    // The winding faces outward only if the profile runs from top to bottom; a reversed profile
    // would turn the surface inside out.
    for (int j = 0; j < segments; ++j) {
      uint32_t v0 = uint32_t(i * cols + j), v1 = uint32_t((i + 1) * cols + j);
      uint32_t v2 = v1 + 1, v3 = v0 + 1;
      if (!poleB) mesh->indices.insert(mesh->indices.end(), {v0, v2, v1});
      if (!poleA) mesh->indices.insert(mesh->indices.end(), {v0, v3, v2});
    }
  }
  return mesh;
}

// u and v are half edges, and cross(u, v) gives the outward side, so swapping them flips the face.
// The four vertices belong to this face alone, which keeps its edges hard.
void AddQuadFace(Mesh& m, glm::vec3 center, glm::vec3 u, glm::vec3 v, glm::vec4 color) {
  glm::vec3 n = glm::normalize(glm::cross(u, v));
  auto base = uint32_t(m.vertices.size());
  m.vertices.push_back({center - u - v, n, color});
  m.vertices.push_back({center + u - v, n, color});
  m.vertices.push_back({center + u + v, n, color});
  m.vertices.push_back({center - u + v, n, color});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

Mesh::Mesh() : id_(gNextMeshId++) {}

// Walks all vertices on every call, so it follows direct edits of the public array; an empty mesh
// gives zero.
glm::vec3 Mesh::BoundsMin() const {
  if (vertices.empty()) return glm::vec3(0);
  glm::vec3 m = vertices[0].position;
  for (const auto& v : vertices) m = glm::min(m, v.position);
  return m;
}

glm::vec3 Mesh::BoundsMax() const {
  if (vertices.empty()) return glm::vec3(0);
  glm::vec3 m = vertices[0].position;
  for (const auto& v : vertices) m = glm::max(m, v.position);
  return m;
}

std::shared_ptr<Mesh> Mesh::Box(glm::vec3 size, glm::vec4 color) {
  auto m = std::make_shared<Mesh>();
  glm::vec3 h = size * 0.5f;
  glm::vec3 X(h.x, 0, 0), Y(0, h.y, 0), Z(0, 0, h.z);
  AddQuadFace(*m, X, Y, Z, color);    // +X: cross(Y, Z) = +X
  AddQuadFace(*m, -X, Z, Y, color);   // -X
  AddQuadFace(*m, Y, Z, X, color);    // +Y
  AddQuadFace(*m, -Y, X, Z, color);   // -Y
  AddQuadFace(*m, Z, X, Y, color);    // +Z
  AddQuadFace(*m, -Z, Y, X, color);   // -Z
  return m;
}

std::shared_ptr<Mesh> Mesh::RoundedBox(glm::vec3 size, float radius, int segments, glm::vec4 color) {
  glm::vec3 h = size * 0.5f;
  // A radius beyond half the shortest side would make the inner box negative, so it is limited to
  // that.
  radius = std::min(radius, std::min(h.x, std::min(h.y, h.z)));
  // With no radius, p - q below would be a zero vector on the flat faces and could not be
  // normalised.
  if (radius <= 1e-4f) return Box(size, color);
  segments = std::max(1, segments);
  glm::vec3 inner = h - glm::vec3(radius);
  auto m = std::make_shared<Mesh>();
  // Grid coordinates along one face axis: the rounded band, then the flat middle.
  auto coords = [&](float half, float in) {
    std::vector<float> c;
    // For half 0.4, in 0.2 and 3 segments the values are -0.4, -0.333, -0.267, -0.2 and their
    // mirror images, eight in all.
    for (int k = 0; k <= segments; ++k) c.push_back(-half + (half - in) * float(k) / float(segments));
    for (int k = segments; k >= 0; --k) c.push_back(half - (half - in) * float(k) / float(segments));
    return c;
  };
  auto addFace = [&](int axis, float sign) {
    int ua = (axis + 1) % 3, va = (axis + 2) % 3;
    if (sign < 0) std::swap(ua, va);  // keep cross(u, v) along the outward normal
    auto cu = coords(h[ua], inner[ua]);
    auto cv = coords(h[va], inner[va]);
    auto base = uint32_t(m->vertices.size());
    for (float v : cv) {
      for (float u : cu) {
        glm::vec3 p(0);
        p[axis] = sign * h[axis];
        p[ua] = u;
        p[va] = v;
        // q is the nearest point of the inner box, and the vertex sits one radius away from it.
        // With radius 0.2, a corner at (0.4, 0.4) in two axes has q = (0.2, 0.2) and moves to
        // about (0.341, 0.341). Neighbouring faces compute the same points along their shared
        // edge, so they meet without a gap.
        glm::vec3 q = glm::clamp(p, -inner, inner);
        glm::vec3 n = glm::normalize(p - q);
        m->vertices.push_back({q + n * radius, n, color});
      }
    }
    auto nu = uint32_t(cu.size());
    for (uint32_t j = 0; j + 1 < cv.size(); ++j) {
      for (uint32_t i = 0; i + 1 < nu; ++i) {
        uint32_t a = base + j * nu + i, b = a + 1, c = a + nu + 1, d = a + nu;
        m->indices.insert(m->indices.end(), {a, b, c, a, c, d});
      }
    }
  };
  for (int axis = 0; axis < 3; ++axis) {
    addFace(axis, 1);
    addFace(axis, -1);
  }
  return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings, glm::vec4 color) {
  rings = std::max(2, rings);
  std::vector<ProfilePoint> p;
  for (int i = 0; i <= rings; ++i) {
    // Runs from the top pole to the bottom one. The sine of pi is not exactly zero in floats,
    // which Revolve's snapping of tiny radii corrects.
    float phi = kPi * float(i) / float(rings);
    p.push_back({radius * std::sin(phi), radius * std::cos(phi), std::sin(phi), std::cos(phi)});
  }
  return Revolve(p, segments, color);
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, glm::vec4 color) {
  // The height includes both caps: radius 0.12 and height 0.6 leave half = 0.18. A height below
  // twice the radius gives a plain sphere.
  float half = std::max(0.f, height * 0.5f - radius);
  int n = std::max(2, segments / 4);
  std::vector<ProfilePoint> p;
  for (int i = 0; i <= n; ++i) {
    float phi = 0.5f * kPi * float(i) / float(n);
    p.push_back({radius * std::sin(phi), half + radius * std::cos(phi), std::sin(phi), std::cos(phi)});
  }
  for (int i = 0; i <= n; ++i) {
    float phi = 0.5f * kPi + 0.5f * kPi * float(i) / float(n);
    p.push_back({radius * std::sin(phi), -half + radius * std::cos(phi), std::sin(phi), std::cos(phi)});
  }
  return Revolve(p, segments, color);
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments, glm::vec4 color) {
  float h = height * 0.5f;
  // Rim points appear twice with different normals, so cap and wall are shaded with a hard edge;
  // Revolve adds no surface between the duplicates.
  return Revolve({{0, h, 0, 1}, {radius, h, 0, 1}, {radius, h, 1, 0}, {radius, -h, 1, 0},
                  {radius, -h, 0, -1}, {0, -h, 0, -1}},
                 segments, color);
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments, glm::vec4 color) {
  float h = height * 0.5f;
  // The side runs along (radius, -height), so (height, radius) is perpendicular to it. Radius 0.3
  // and height 0.4 give the normal (0.8, 0.6).
  return Revolve({{0, h, height, radius}, {radius, -h, height, radius}, {radius, -h, 0, -1}, {0, -h, 0, -1}},
                 segments, color);
}

std::shared_ptr<Mesh> Mesh::Plane(glm::vec2 size, glm::vec4 color) {
  auto m = std::make_shared<Mesh>();
  // Z comes before X because cross(Z, X) is +Y, so the plane faces up.
  AddQuadFace(*m, glm::vec3(0), glm::vec3(0, 0, size.y * 0.5f), glm::vec3(size.x * 0.5f, 0, 0), color);
  return m;
}

MeshBuilder& MeshBuilder::Add(const Mesh& part, const glm::mat4& transform, glm::vec4 tint) {
  // The inverse transpose keeps normals perpendicular to the surface under uneven scaling.
  glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(transform)));
  bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
  // Indices of the new part are shifted past the vertices already present: after a part with 66
  // vertices, its index 0 becomes 66.
  auto base = uint32_t(vertices_.size());
  for (const auto& v : part.vertices) {
    glm::vec3 n = normalMat * v.normal;
    float len = glm::length(n);
    vertices_.push_back({glm::vec3(transform * glm::vec4(v.position, 1)), len > 0 ? n / len : v.normal,
                         v.color * tint});
  }
  for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
    uint32_t a = part.indices[i] + base, b = part.indices[i + 1] + base, c = part.indices[i + 2] + base;
    // Mirroring reverses the winding, so two corners are swapped to keep the triangle facing
    // outward.
    if (mirrored) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
  }
  return *this;
}

MeshBuilder& MeshBuilder::Add(const Mesh& part, glm::vec3 position, glm::quat rotation, glm::vec3 scale,
                              glm::vec4 tint) {
  glm::mat4 m = glm::mat4_cast(rotation);
  // Scaling the rotation's columns applies the scale first, then the rotation, and the position
  // last.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = glm::vec4(position, 1);
  return Add(part, m, tint);
}

// Copies the lists, so the builder can go on adding parts without changing a mesh already built.
std::shared_ptr<Mesh> MeshBuilder::Build() const {
  auto m = std::make_shared<Mesh>();
  m->vertices = vertices_;
  m->indices = indices_;
  return m;
}

}  // namespace engine
