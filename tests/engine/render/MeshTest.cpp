/*
 * Checks mesh geometry straight from the vertex and index lists, without an engine or a renderer.
 * One helper tests that triangles wind outward and normals have unit length, the other that the
 * surface is closed and has no degenerate triangles. The closed primitives go through both and are
 * then measured against their expected size. The builder test cuts a combined mesh back into its
 * two parts and tests the winding of each.
 */
#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <utility>

#include "engine/render/Mesh.h"

using namespace engine;

namespace {

// Every triangle of a convex shape must face away from its centre (back faces are culled, and
// the outline hull relies on the same winding).
void ExpectOutward(const Mesh& m, const char* name) {
  glm::vec3 c = (m.BoundsMin() + m.BoundsMax()) * 0.5f;
  int inward = 0, faces = 0;
  // Written as i + 2 < size so that an empty list ends the loop at once; size() - 2 would wrap
  // round, as the type is unsigned.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
              d = m.vertices[m.indices[i + 2]].position;
    // The winding gives the direction: a = (1,0,0), b = (1,1,0), d = (1,0,1) yields (1,0,0), which
    // points away from a centre at the origin.
    glm::vec3 n = glm::cross(b - a, d - a);
    // A triangle without area has no direction to test. The check that faces is above zero keeps a
    // mesh made only of such triangles from passing.
    if (glm::length(n) < 1e-9f) continue;
    ++faces;
    if (glm::dot(n, (a + b + d) / 3.f - c) <= 0) ++inward;
  }
  EXPECT_GT(faces, 0) << name;
  EXPECT_EQ(inward, 0) << name;
  for (const auto& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f) << name;
}

// A closed surface with no triangle of zero area: every edge, by position, is met once in each
// direction (a dropped triangle leaves a hole), and none is a point or a line.
void ExpectClosedWithoutSlivers(const Mesh& m, const char* name) {
  using Point = std::tuple<int, int, int>;
  // Vertices at one place may differ in normal, so edges are matched by position, rounded to
  // 1/10000: 0.30001 and 0.3 both become 3000.
  auto key = [&](uint32_t i) {
    const glm::ivec3 p(glm::round(m.vertices[i].position * 1e4f));
    return Point(p.x, p.y, p.z);
  };
  std::map<std::pair<Point, Point>, int> edges;
  int slivers = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                    c = m.vertices[m.indices[i + 2]].position;
    if (glm::length(glm::cross(b - a, c - a)) < 1e-9f) ++slivers;
    // Counts the directed edges 0-1, 1-2 and 2-0; the remainder by 3 closes the triangle.
    for (int k = 0; k < 3; ++k) ++edges[{key(m.indices[i + k]), key(m.indices[i + (k + 1) % 3])}];
  }
  EXPECT_EQ(slivers, 0) << name;
  int open = 0;
  for (const auto& [e, n] : edges) {
    // Neighbours with the same winding run along a shared edge in opposite directions, so each
    // edge needs its reverse equally often. One missing triangle leaves three edges unmatched.
    auto back = edges.find({e.second, e.first});
    if (back == edges.end() || back->second != n) ++open;
  }
  EXPECT_EQ(open, 0) << name;
}

}  // namespace

TEST(Mesh, PrimitivesFaceOutwardWithUnitNormals) {
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    glm::vec3 size;
  };
  const Case cases[] = {
      {"box", Mesh::Box({1, 2, 3}), {1, 2, 3}},
      {"rounded box", Mesh::RoundedBox({1, 2, 3}, 0.3f, 3), {1, 2, 3}},
      {"sphere", Mesh::Sphere(0.5f), {1, 1, 1}},
      {"capsule", Mesh::Capsule(0.5f, 2), {1, 2, 1}},
      {"cylinder", Mesh::Cylinder(0.5f, 1), {1, 1, 1}},
      {"cone", Mesh::Cone(0.5f, 1), {1, 1, 1}},
  };
  for (const auto& c : cases) {
    ExpectOutward(*c.mesh, c.name);
    ExpectClosedWithoutSlivers(*c.mesh, c.name);
    glm::vec3 extent = c.mesh->BoundsMax() - c.mesh->BoundsMin();
    EXPECT_LT(glm::distance(extent, c.size), 1e-3f) << c.name;
  }
  // Kept out of the table because a plane is open, and its flat triangles would give a dot product
  // of zero in the outward test.
  auto plane = Mesh::Plane({4, 2});
  EXPECT_EQ(plane->TriangleCount(), 2u);
  EXPECT_EQ(plane->vertices[0].normal, glm::vec3(0, 1, 0));
}

TEST(Mesh, BuilderPlacesTintsAndKeepsWindingWhenMirrored) {
  auto box = Mesh::Box(glm::vec3(1), {1, 1, 1, 1});
  MeshBuilder mb;
  mb.Add(*box, glm::vec3(2, 0, 0), glm::quat(1, 0, 0, 0), glm::vec3(1), {1, 0, 0, 1});
  // A scale of -1 on one axis turns triangles inside out, so the builder has to reverse their
  // order to keep them facing outward.
  mb.Add(*box, glm::vec3(-2, 0, 0), glm::quat(1, 0, 0, 0), glm::vec3(-1, 1, 1), {0, 0, 1, 1});  // mirrored
  auto m = mb.Build();
  EXPECT_EQ(m->TriangleCount(), 2 * box->TriangleCount());
  EXPECT_EQ(m->vertices.front().color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(m->vertices.back().color, glm::vec4(0, 0, 1, 1));
  EXPECT_NE(m->Id(), box->Id());
  // Each half, taken alone, still faces outward.
  for (int half = 0; half < 2; ++half) {
    Mesh part;
    size_t nv = box->vertices.size();
    part.vertices.assign(m->vertices.begin() + half * nv, m->vertices.begin() + (half + 1) * nv);
    // Indices of the second half count from the start of the combined mesh, so nv is taken off:
    // with nv = 24, index 25 becomes 1.
    for (size_t i = half * box->indices.size(); i < (half + 1) * box->indices.size(); ++i)
      part.indices.push_back(m->indices[i] - uint32_t(half * nv));
    ExpectOutward(part, half ? "mirrored" : "placed");
  }
}
