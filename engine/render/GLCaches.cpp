// GPU copies of meshes and images, and the offscreen targets.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/GLRendererImpl.h"
#include "engine/render/Mesh.h"

namespace engine {

// Needs the renderer's GL context to be current, as it deletes GL objects. A packed entry owns one
// buffer that Free does not know, so partVbo is deleted separately.
GLRenderer::Impl::~Impl() {
  for (GLsync& f : inFlight)
    if (f) glDeleteSync(f);
  for (auto& [id, m] : meshes) Free(m);
  for (auto& [id, p] : packed) {
    glDeleteBuffers(1, &p.partVbo);
    Free(p.gpu);
  }
  for (auto& [img, t] : textures) glDeleteTextures(1, &t.id);
  GLuint progs[] = {toon.id, unlit.id, outline.id, spriteProg, uiProg, fullProg};
  for (GLuint p : progs)
    if (p) glDeleteProgram(p);
  GLuint vaos[] = {spriteVao, uiVao, emptyVao, warmVao};
  // The counts given here and below must follow the lengths of the arrays. GL ignores names that
  // are 0.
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
  // Zero names and sizes make the next Ensure call build its target anew instead of taking the old
  // one as fitting.
  msFbo = msColor = msDepth = rbFbo = rbColor = rbDepth = scFbo = scColor = scDepth = 0;
  msSize = rbSize = scSize = glm::ivec2(0);
}

// A vertex array of the mesh layout with its two buffers, left bound.
void GLRenderer::Impl::MakeMeshArrays(GLuint& vao, GLuint& vbo, GLuint& ibo) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  glBindVertexArray(vao);
  // Each attribute pointer remembers the array buffer bound at the time of its call, so this bind
  // must come first. The element buffer binding is kept by the vertex array itself.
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

// Gives each vertex a second, smoothed normal: the first pass adds up the normals of the vertices
// at one position, the second writes their normalised sum to each of them. Vertices split for a
// hard edge thus share one direction. Earlier content of `out` is replaced.
void GpuVerticesOf(const Mesh& mesh, std::vector<GpuVertex>& out) {
  std::unordered_map<uint64_t, glm::vec3> sums;
  auto key = [](const glm::vec3& p) {
    // Rounds to steps of 1/4096 and keeps 21 bits, so that three axes fit in one 64-bit key: 0.5
    // gives 2048 and -0.5 wraps to 2095104.
    auto q = [](float v) { return uint64_t(int64_t(std::lround(v * 4096.f)) & 0x1fffff); };
    return q(p.x) | (q(p.y) << 21) | (q(p.z) << 42);
  };
  for (const auto& v : mesh.vertices) sums[key(v.position)] += v.normal;
  out.resize(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const auto& v = mesh.vertices[i];
    glm::vec3 s = sums[key(v.position)];
    float len = glm::length(s);
    // At a cube corner the normals (1,0,0), (0,1,0) and (0,0,1) sum to a length of 1.73, giving
    // 0.577 per axis. Opposite normals cancel out; the vertex then keeps its own normal, as there
    // is no length to divide by.
    out[i] = {v.position, v.normal, v.color, len > 1e-5f ? s / len : v.normal};
  }
}

// Uploads only when the mesh has no arrays yet or its version has changed; otherwise it returns
// the kept copy without binding it. An edit that leaves the version alone does not reach the GPU.
GpuMesh& GLRenderer::Impl::MeshFor(const std::shared_ptr<Mesh>& mesh) {
  GpuMesh& g = meshes[mesh->Id()];
  if (g.vao && g.version == mesh->Version()) return g;
  if (!g.vao) {
    MakeMeshArrays(g.vao, g.vbo, g.ibo);
  } else {
    glBindVertexArray(g.vao);
  }
  GpuVerticesOf(*mesh, upload);
  glm::vec3 lo = mesh->BoundsMin(), hi = mesh->BoundsMax();
  g.center = (lo + hi) * 0.5f;
  // Half the box diagonal, so the sphere holds the whole box: sides of 2, 2 and 1 have a diagonal
  // of 3 and a radius of 1.5.
  g.radius = glm::length(hi - lo) * 0.5f;
  // The array buffer binding is not part of the vertex array and must be made here; the element
  // buffer came with the vertex array.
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

// The batch's parts packed in one mesh, made when this set of parts is first drawn together.
// The parts arrive near to far, an order that changes as a figure moves: they are put in the
// order of their meshes first, so one set keeps one packed mesh (keyed by order, every frame of
// a fight made new ones, each held for 120 frames: ~180 MB of the driver's buffers).
GpuMesh* GLRenderer::Impl::PackedFor(DrawBatch& b) {
  // Sorts the batch itself, not a copy: a part's number in the packed mesh is its place in this
  // order, so data per part must be laid out after this call. Equal meshes fall back to the item
  // index, which keeps the order strict.
  std::sort(b.items.begin(), b.items.end(), [&](int x, int y) {
    const Mesh& mx = *items[size_t(x)].mesh;
    const Mesh& my = *items[size_t(y)].mesh;
    if (mx.Id() != my.Id()) return mx.Id() < my.Id();
    if (mx.Version() != my.Version()) return mx.Version() < my.Version();
    return x < y;
  });
  uint64_t hash = 1469598103934665603ull;
  auto mix = [&](uint64_t v) { hash = (hash ^ v) * 1099511628211ull; };
  // Versions are mixed in too, so an edited mesh normally leads to a new entry while the old one
  // ages out in Prune.
  for (int i : b.items) mix(items[size_t(i)].mesh->Id()), mix(items[size_t(i)].mesh->Version());
  PackedMesh& p = packed[hash];
  p.lastUsed = frame;
  // Two different sets could share a hash, so the full list of ids and versions is compared: three
  // parts must have six numbers.
  bool same = p.gpu.vao && p.signature.size() == b.items.size() * 2;
  for (size_t k = 0; same && k < b.items.size(); ++k) {
    const Mesh& m = *items[size_t(b.items[k])].mesh;
    same = p.signature[2 * k] == m.Id() && p.signature[2 * k + 1] == m.Version();
  }
  if (same) return &p.gpu;
  if (!p.gpu.vao) {
    MakeMeshArrays(p.gpu.vao, p.gpu.vbo, p.gpu.ibo);
    glGenBuffers(1, &p.partVbo);
    // Attribute 4 reads the part number from a buffer of its own, which leaves the common mesh
    // layout unchanged.
    glBindBuffer(GL_ARRAY_BUFFER, p.partVbo);
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, sizeof(float), nullptr);
  } else {
    glBindVertexArray(p.gpu.vao);
  }
  p.signature.clear();
  packUpload.clear();
  packParts.clear();
  packIndices.clear();
  for (size_t k = 0; k < b.items.size(); ++k) {
    const Mesh& m = *items[size_t(b.items[k])].mesh;
    p.signature.push_back(m.Id());
    p.signature.push_back(m.Version());
    // A mesh's indices count from its own first vertex, so they are shifted past those already
    // packed: after a part of 24 vertices, index 5 becomes 29.
    const auto base = uint32_t(packUpload.size());
    GpuVerticesOf(m, upload);
    packUpload.insert(packUpload.end(), upload.begin(), upload.end());
    packParts.resize(packUpload.size(), float(k));
    for (uint32_t i : m.indices) packIndices.push_back(base + i);
  }
  glBindBuffer(GL_ARRAY_BUFFER, p.gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(packUpload.size() * sizeof(GpuVertex)), packUpload.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, p.partVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(packParts.size() * sizeof(float)), packParts.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(packIndices.size() * sizeof(uint32_t)), packIndices.data(),
               GL_STATIC_DRAW);
  p.gpu.count = GLsizei(packIndices.size());
  p.gpu.bytes = int64_t(packUpload.size() * (sizeof(GpuVertex) + sizeof(float)) + packIndices.size() * sizeof(uint32_t));
  ++stats->meshUploads;
  return &p.gpu;
}

// Every texture, the white one included, samples alike: the software rasteriser compiles a
// shader variant per sampling state, so one state means one variant per pass.
void GLRenderer::Impl::SetSampling() {
  // This filter needs the levels down to 1x1 to be present; with a gap GL treats the texture as
  // incomplete.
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
    // The clamp matters when a side is 1 pixel: both samples then take the same row or column.
    const uint8_t* r0 = src + size_t(std::min(2 * y, h - 1)) * w * 4;
    const uint8_t* r1 = src + size_t(std::min(2 * y + 1, h - 1)) * w * 4;
    uint8_t* d = out.data() + size_t(y) * nw * 4;
    for (int x = 0; x < nw; ++x) {
      const int x0 = std::min(2 * x, w - 1) * 4, x1 = std::min(2 * x + 1, w - 1) * 4;
      // Adding 2 before the division rounds to nearest: 1, 1, 2 and 2 sum to 6 and give 2, where
      // plain division gives 1.
      for (int c = 0; c < 4; ++c)
        d[x * 4 + c] = uint8_t((r0[x0 + c] + r0[x1 + c] + r1[x0 + c] + r1[x1 + c] + 2) / 4);
    }
  }
}

// A null or empty image gets the white texture. A new version of an image is uploaded into the
// same texture name, so the id changes only after the entry was pruned.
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
  // An 8x2 image gets the levels 4x1, 2x1 and 1x1.
  for (int i = 1; w > 1 || h > 1; ++i) {
    // The two buffers take turns because each level is made from the one before; a single buffer
    // would overwrite its own source.
    std::vector<uint8_t>& next = i % 2 ? mipA : mipB;
    HalveImage(level, w, h, next);
    w = std::max(1, w / 2), h = std::max(1, h / 2);
    glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
    level = next.data();
  }
  SetSampling();
  t.version = img->Version();
  // An image of 256x256 counts as 349525 bytes.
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
  for (auto it = packed.begin(); it != packed.end();) {
    // Packed meshes have no owner to watch, so they go by age: an entry last used in frame 10 is
    // kept through frame 130.
    if (it->second.lastUsed + 120 < frame) {
      glDeleteBuffers(1, &it->second.partVbo);
      Free(it->second.gpu);
      it = packed.erase(it);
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

// A change of size or sample count makes the target again. A new target is left bound and a kept
// one is not, so the caller cannot rely on the binding.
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

// A single-sampled colour and depth target of `size`, made again when the size changes.
static bool EnsurePlainTarget(GLuint& fbo, GLuint& color, GLuint& depth, glm::ivec2& current, glm::ivec2 size) {
  if (fbo && current == size) return true;
  if (fbo) glDeleteFramebuffers(1, &fbo);
  if (color) glDeleteRenderbuffers(1, &color);
  if (depth) glDeleteRenderbuffers(1, &depth);
  glGenFramebuffers(1, &fbo);
  glGenRenderbuffers(1, &color);
  glGenRenderbuffers(1, &depth);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  // The same depth format as the multisampled target: GL copies depth between framebuffers only
  // when their formats match.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  current = size;
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool GLRenderer::Impl::EnsureReadback(glm::ivec2 size) {
  return EnsurePlainTarget(rbFbo, rbColor, rbDepth, rbSize, size);
}

// Has its own objects and size, apart from the readback target, so a change of one does not remake
// the other.
bool GLRenderer::Impl::EnsureScaled(glm::ivec2 size) {
  return EnsurePlainTarget(scFbo, scColor, scDepth, scSize, size);
}

}  // namespace engine
