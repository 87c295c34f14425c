// GPU copies of meshes and images, and the offscreen targets.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/GLRendererImpl.h"
#include "engine/render/Mesh.h"

namespace engine {

GLRenderer::Impl::~Impl() {
  for (GLsync& f : inFlight)
    if (f) glDeleteSync(f);
  for (auto& [id, m] : meshes) Free(m);
  for (auto& [img, t] : textures) glDeleteTextures(1, &t.id);
  GLuint progs[] = {toon.id, unlit.id, outline.id, spriteProg, uiProg, fullProg};
  for (GLuint p : progs)
    if (p) glDeleteProgram(p);
  GLuint vaos[] = {spriteVao, uiVao, emptyVao, warmVao};
  glDeleteVertexArrays(4, vaos);
  GLuint bufs[] = {spriteVbo, uiVbo, uiIbo, warmVbo, warmIbo};
  glDeleteBuffers(5, bufs);
  glDeleteTextures(1, &whiteTex);
  FreeTargets();
}

void GLRenderer::Impl::Free(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
  m = GpuMesh{};
}

void GLRenderer::Impl::FreeTargets() {
  if (msFbo) glDeleteFramebuffers(1, &msFbo);
  if (msColor) glDeleteRenderbuffers(1, &msColor);
  if (msDepth) glDeleteRenderbuffers(1, &msDepth);
  if (rbFbo) glDeleteFramebuffers(1, &rbFbo);
  if (rbColor) glDeleteRenderbuffers(1, &rbColor);
  if (rbDepth) glDeleteRenderbuffers(1, &rbDepth);
  if (scFbo) glDeleteFramebuffers(1, &scFbo);
  if (scColor) glDeleteRenderbuffers(1, &scColor);
  if (scDepth) glDeleteRenderbuffers(1, &scDepth);
  msFbo = msColor = msDepth = rbFbo = rbColor = rbDepth = scFbo = scColor = scDepth = 0;
  msSize = rbSize = scSize = glm::ivec2(0);
}

// A vertex array of the mesh layout with its two buffers, left bound.
void GLRenderer::Impl::MakeMeshArrays(GLuint& vao, GLuint& vbo, GLuint& ibo) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  auto stride = GLsizei(sizeof(GpuVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GpuVertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GpuVertex, normal));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GpuVertex, color));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GpuVertex, smooth));
}

GpuMesh& GLRenderer::Impl::MeshFor(const std::shared_ptr<Mesh>& mesh) {
  GpuMesh& g = meshes[mesh->Id()];
  if (g.vao && g.version == mesh->Version()) return g;
  if (!g.vao) {
    MakeMeshArrays(g.vao, g.vbo, g.ibo);
  } else {
    glBindVertexArray(g.vao);
  }
  // Smoothed normals: the sum of the normals of every vertex at the same position.
  upload.resize(mesh->vertices.size());
  std::unordered_map<uint64_t, glm::vec3> sums;
  auto key = [](const glm::vec3& p) {
    auto q = [](float v) { return uint64_t(int64_t(std::lround(v * 4096.f)) & 0x1fffff); };
    return q(p.x) | (q(p.y) << 21) | (q(p.z) << 42);
  };
  for (const auto& v : mesh->vertices) sums[key(v.position)] += v.normal;
  glm::vec3 lo = mesh->BoundsMin(), hi = mesh->BoundsMax();
  g.center = (lo + hi) * 0.5f;
  g.radius = glm::length(hi - lo) * 0.5f;
  for (size_t i = 0; i < mesh->vertices.size(); ++i) {
    const auto& v = mesh->vertices[i];
    glm::vec3 s = sums[key(v.position)];
    float len = glm::length(s);
    upload[i] = {v.position, v.normal, v.color, len > 1e-5f ? s / len : v.normal};
  }
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(upload.size() * sizeof(GpuVertex)), upload.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  g.count = GLsizei(mesh->indices.size());
  g.bytes = int64_t(upload.size() * sizeof(GpuVertex) + mesh->indices.size() * sizeof(uint32_t));
  g.version = mesh->Version();
  g.owner = mesh;
  ++stats->meshUploads;
  return g;
}

// Every texture, the white one included, samples alike: the software rasteriser compiles a
// shader variant per sampling state, so one state means one variant per pass.
void GLRenderer::Impl::SetSampling() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// One mipmap level down: each pixel the mean of the 2x2 below it (the last row or column of an
// odd size folds into its neighbour).
void GLRenderer::Impl::HalveImage(const uint8_t* src, int w, int h, std::vector<uint8_t>& out) {
  const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
  out.resize(size_t(nw) * nh * 4);
  for (int y = 0; y < nh; ++y) {
    const uint8_t* r0 = src + size_t(std::min(2 * y, h - 1)) * w * 4;
    const uint8_t* r1 = src + size_t(std::min(2 * y + 1, h - 1)) * w * 4;
    uint8_t* d = out.data() + size_t(y) * nw * 4;
    for (int x = 0; x < nw; ++x) {
      const int x0 = std::min(2 * x, w - 1) * 4, x1 = std::min(2 * x + 1, w - 1) * 4;
      for (int c = 0; c < 4; ++c)
        d[x * 4 + c] = uint8_t((r0[x0 + c] + r0[x1 + c] + r1[x0 + c] + r1[x1 + c] + 2) / 4);
    }
  }
}

GLuint GLRenderer::Impl::TextureFor(const std::shared_ptr<const Image>& img) {
  if (!img || img->Empty()) return whiteTex;
  GpuTexture& t = textures[img.get()];
  // A freed image whose address was reused must not inherit the old texture.
  if (t.id && t.owner.lock() != img) t.version = 0;
  if (t.id && t.version == img->Version()) return t.id;
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img->Width(), img->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               img->Data());
  // The mipmaps are made here rather than by glGenerateMipmap: a software GL renders each level
  // with a shader of its own, a hundred times slower than this loop (most of a start's textures).
  const uint8_t* level = img->Data();
  int w = img->Width(), h = img->Height();
  for (int i = 1; w > 1 || h > 1; ++i) {
    std::vector<uint8_t>& next = i % 2 ? mipA : mipB;
    HalveImage(level, w, h, next);
    w = std::max(1, w / 2), h = std::max(1, h / 2);
    glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
    level = next.data();
  }
  SetSampling();
  t.version = img->Version();
  t.bytes = int64_t(img->Width()) * img->Height() * 4 * 4 / 3;  // a third more for the mipmaps
  t.owner = img;
  ++stats->textureUploads;
  return t.id;
}

// Drops GPU copies of meshes and images nobody holds any more.
void GLRenderer::Impl::Prune() {
  for (auto it = meshes.begin(); it != meshes.end();) {
    if (it->second.owner.expired()) {
      Free(it->second);
      it = meshes.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures.begin(); it != textures.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures.erase(it);
    } else {
      ++it;
    }
  }
}

bool GLRenderer::Impl::EnsureMsTarget(glm::ivec2 size, int samples) {
  if (msFbo && msSize == size && msSamples == samples) return true;
  if (msFbo) glDeleteFramebuffers(1, &msFbo);
  if (msColor) glDeleteRenderbuffers(1, &msColor);
  if (msDepth) glDeleteRenderbuffers(1, &msDepth);
  glGenFramebuffers(1, &msFbo);
  glGenRenderbuffers(1, &msColor);
  glGenRenderbuffers(1, &msDepth);
  glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
  glBindRenderbuffer(GL_RENDERBUFFER, msColor);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
  glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepth);
  msSize = size;
  msSamples = samples;
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool GLRenderer::Impl::EnsureReadback(glm::ivec2 size) {
  if (rbFbo && rbSize == size) return true;
  if (rbFbo) glDeleteFramebuffers(1, &rbFbo);
  if (rbColor) glDeleteRenderbuffers(1, &rbColor);
  if (rbDepth) glDeleteRenderbuffers(1, &rbDepth);
  glGenFramebuffers(1, &rbFbo);
  glGenRenderbuffers(1, &rbColor);
  glGenRenderbuffers(1, &rbDepth);
  glBindFramebuffer(GL_FRAMEBUFFER, rbFbo);
  glBindRenderbuffer(GL_RENDERBUFFER, rbColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rbColor);
  glBindRenderbuffer(GL_RENDERBUFFER, rbDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rbDepth);
  rbSize = size;
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool GLRenderer::Impl::EnsureScaled(glm::ivec2 size) {
  if (scFbo && scSize == size) return true;
  if (scFbo) glDeleteFramebuffers(1, &scFbo);
  if (scColor) glDeleteRenderbuffers(1, &scColor);
  if (scDepth) glDeleteRenderbuffers(1, &scDepth);
  glGenFramebuffers(1, &scFbo);
  glGenRenderbuffers(1, &scColor);
  glGenRenderbuffers(1, &scDepth);
  glBindFramebuffer(GL_FRAMEBUFFER, scFbo);
  glBindRenderbuffer(GL_RENDERBUFFER, scColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scColor);
  glBindRenderbuffer(GL_RENDERBUFFER, scDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, scDepth);
  scSize = size;
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace engine
