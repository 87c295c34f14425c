#include "engine/render/GLRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LiveList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenFade.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/WorldBar.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIRenderer.h"

namespace engine {
namespace {

// ---- shaders ---------------------------------------------------------------------------------

// The mesh programs share one vertex stage; each pass gets its own small program, so the software
// rasteriser runs no branch of another pass per pixel. OUTLINE pushes the hull out along the
// smoothed normal; LIT passes what the toon lighting reads.
const char* kMeshVS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aSmooth;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform float uOutline;  // world units pushed along the smoothed normal
out vec4 vColor;
#ifdef LIT
out vec3 vNormal;
out vec3 vWorld;
#endif
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
#ifdef OUTLINE
  w.xyz += normalize(uNormalMat * aSmooth) * uOutline;
#endif
#ifdef LIT
  vWorld = w.xyz;
  vNormal = normalize(uNormalMat * aNormal);
#endif
  vColor = aColor;
  gl_Position = uViewProj * w;
}
)";

const char* kToonFS = R"(
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec4 uShade;
uniform vec4 uRim;
uniform vec4 uFlashColor;
uniform float uFlash;
uniform float uBands;
uniform vec3 uLightDir;    // the way the light travels
uniform vec3 uLightColor;  // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uCamPos;
out vec4 fragColor;
void main() {
  vec4 base = uColor * vColor;
  vec3 n = normalize(vNormal);
  vec3 L = -uLightDir;
  vec3 V = normalize(uCamPos - vWorld);
  float ndl = dot(n, L);
  float lit;
  if (uBands > 2.5)
    lit = 0.5 * smoothstep(-0.3, -0.22, ndl) + 0.5 * smoothstep(0.38, 0.46, ndl);
  else
    lit = smoothstep(0.0, 0.07, ndl);
  vec3 shade = uShade.rgb * uAmbient * 2.0;
  vec3 col = base.rgb * mix(shade, uLightColor, lit);
  float rim = smoothstep(0.58, 0.72, 1.0 - max(dot(n, V), 0.0)) * (0.35 + 0.65 * lit);
  col += uRim.rgb * uRim.a * rim;
  vec3 H = normalize(L + V);
  col += vec3(0.22) * smoothstep(0.955, 0.975, max(dot(n, H), 0.0)) * lit;
  col = mix(col, uFlashColor.rgb, clamp(uFlash, 0.0, 1.0));
  fragColor = vec4(col, base.a);
}
)";

const char* kUnlitFS = R"(
in vec4 vColor;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor * vColor; }
)";

const char* kOutlineFS = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = vec4(uColor.rgb, 1.0); }
)";

// Camera-facing quads and flat decals: particles, lines, bars, text, blob shadows.
const char* kSpriteVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aParam;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
out vec2 vParam;
void main() {
  vUV = aUV;
  vColor = aColor;
  vParam = aParam;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kSpriteFS = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
in vec2 vParam;  // x: look, y: width / height of the quad (pills)
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  float a = 1.0;
  int look = int(vParam.x + 0.5);
  float d = length(vUV * 2.0 - 1.0);
  if (look == 1) {            // soft puff
    a = clamp(1.0 - d, 0.0, 1.0);
    a = a * a * (3.0 - 2.0 * a);
  } else if (look == 2) {     // crisp disc
    float fw = max(fwidth(d), 1e-4);
    a = 1.0 - smoothstep(1.0 - fw, 1.0, d);
  } else if (look == 3) {     // texture (glyphs)
    fragColor = vColor * texture(uTex, vUV);
    return;
  } else if (look == 4) {     // pill: rounded ends, crisp edge
    float aspect = max(vParam.y, 1.0);
    vec2 p = (vUV - 0.5) * vec2(aspect, 1.0);
    vec2 q = abs(p) - vec2(aspect * 0.5 - 0.5, 0.0);
    float dist = length(max(q, 0.0)) - 0.5;
    float fw = max(fwidth(dist), 1e-4);
    a = 1.0 - smoothstep(-fw, 0.0, dist);
  } else if (look == 5) {     // blob shadow
    a = 1.0 - smoothstep(0.25, 1.0, d);
  }
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

const char* kUIVS = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kUIFS = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUV); }
)";

// Full-screen: the background gradient and the fade.
const char* kFullVS = R"(#version 330 core
out float vY;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vY = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: behind everything drawn
}
)";

const char* kFullFS = R"(#version 330 core
in float vY;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() { fragColor = mix(uBottom, uTop, clamp(vY, 0.0, 1.0)); }
)";

// `header` (the version line and defines) goes before `src` when given.
GLuint Compile(GLenum kind, const char* header, const char* src, std::string* error) {
  GLuint s = glCreateShader(kind);
  const char* parts[2] = {header, src};
  if (header)
    glShaderSource(s, 2, parts, nullptr);
  else
    glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string("shader compile failed: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint Link(const char* vs, const char* fs, std::string* error, const char* vsHeader = nullptr,
            const char* fsHeader = nullptr) {
  GLuint v = Compile(GL_VERTEX_SHADER, vsHeader, vs, error);
  if (!v) return 0;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fsHeader, fs, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string("shader link failed: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// The mesh layout on the GPU: the smoothed normal lets the outline hull close over hard edges.
struct GpuVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec4 color;
  glm::vec3 smooth;
};

// One corner of a camera-facing quad or decal; param.x picks the look (see the sprite shader).
struct SpriteVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::u8vec4 color;
  glm::vec2 param;
};

// A mesh uploaded once, re-uploaded when its version moves, freed when its owner is gone.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
  int64_t bytes = 0;
  uint64_t version = 0;
  glm::vec3 center{0};  // bounding sphere in model space, for culling
  float radius = 0;
  std::weak_ptr<Mesh> owner;
};

// A texture uploaded per image version.
struct GpuTexture {
  GLuint id = 0;
  int64_t bytes = 0;
  uint64_t version = 0;
  std::weak_ptr<const Image> owner;
};

// One mesh renderer of this frame, sorted by material then mesh.
struct DrawItem {
  int shader;
  const Material* material;
  const Mesh* mesh;
  std::shared_ptr<Mesh> meshRef;
  const MeshRenderer* renderer;
  float distance;  // along the camera's forward, for transparent sorting
};

// A run of sprite vertices that share a texture and a depth mode.
struct SpriteBatch {
  const Image* texture;  // null: no texture
  std::shared_ptr<const Image> textureRef;
  bool depthTest;
  size_t first, count;
};

glm::u8vec4 ToBytes(const glm::vec4& c) {
  glm::vec4 k = glm::clamp(c, 0.f, 1.f) * 255.f + 0.5f;
  return glm::u8vec4(k);
}

bool UnderRoot(const SceneObject& o, const SceneObject* root) {
  if (!root) return true;
  for (const Transform* t = &o.GetTransform(); t; t = t->Parent())
    if (&t->GetSceneObject() == root) return true;
  return false;
}

}  // namespace

ViewSetup ViewSetup::FromCamera(const Camera& cam, float aspect) {
  ViewSetup v;
  v.view = cam.ViewMatrix();
  v.proj = cam.ProjectionMatrix(aspect);
  const Transform& t = cam.GetTransform();
  v.position = t.Position();
  v.right = t.Right();
  v.up = t.Up();
  v.forward = t.Forward();
  v.clearColor = cam.clearColor;
  v.backgroundGradient = cam.backgroundGradient;
  v.clear = cam.clearColorBuffer;
  return v;
}

struct GLRenderer::Impl {
  // A mesh program and its uniform locations (-1 where the program has no such uniform).
  struct MeshProgram {
    GLuint id = 0;
    GLint uModel = -1, uViewProj = -1, uNormalMat = -1, uOutline = -1, uColor = -1, uShade = -1, uRim = -1,
          uFlashColor = -1, uFlash = -1, uBands = -1, uLightDir = -1, uLightColor = -1, uAmbient = -1,
          uCamPos = -1;
    bool Link(const char* defines, const char* fs, std::string* error) {
      std::string header = std::string("#version 330 core\n") + defines;
      id = engine::Link(kMeshVS, fs, error, header.c_str(), "#version 330 core\n");
      if (!id) return false;
      auto U = [&](const char* n) { return glGetUniformLocation(id, n); };
      uModel = U("uModel"), uViewProj = U("uViewProj"), uNormalMat = U("uNormalMat"), uOutline = U("uOutline");
      uColor = U("uColor"), uShade = U("uShade"), uRim = U("uRim"), uFlashColor = U("uFlashColor");
      uFlash = U("uFlash"), uBands = U("uBands"), uLightDir = U("uLightDir"), uLightColor = U("uLightColor");
      uAmbient = U("uAmbient"), uCamPos = U("uCamPos");
      return true;
    }
  };
  MeshProgram toon, unlit, outline;
  GLuint spriteProg = 0, uiProg = 0, fullProg = 0;
  GLint sViewProj = -1, sTex = -1, uiScreen = -1, uiTex = -1, fTop = -1, fBottom = -1;

  GLuint spriteVao = 0, spriteVbo = 0, uiVao = 0, uiVbo = 0, uiIbo = 0, emptyVao = 0;
  GLuint whiteTex = 0;
  size_t spriteCapacity = 0, uiVCapacity = 0, uiICapacity = 0;

  // Multisampled scene target, rebuilt when the size or sample count changes.
  GLuint msFbo = 0, msColor = 0, msDepth = 0;
  glm::ivec2 msSize{0};
  int msSamples = 0;
  // Resolve target for readbacks; drawn into directly without multisampling, so it has a depth
  // buffer of its own.
  GLuint rbFbo = 0, rbColor = 0, rbDepth = 0;
  glm::ivec2 rbSize{0};

  std::unordered_map<uint64_t, GpuMesh> meshes;
  std::unordered_map<const Image*, GpuTexture> textures;
  uint64_t frame = 0;

  // Per-frame scratch, kept to avoid allocations.
  std::vector<DrawItem> items;
  std::vector<DrawItem> transparent;
  std::vector<SpriteVertex> sprites;
  std::vector<SpriteBatch> batches;
  std::vector<std::pair<float, const ParticleSystem*>> particleOrder;
  std::vector<GpuVertex> upload;
  std::vector<glm::vec3> linePoints;
  // Bars and labels, drawn far to near so the nearer unit's bar covers the farther one's.
  struct Overlay {
    float distance;
    const WorldBar* bar;
    const TextLabel3D* label;
  };
  std::vector<Overlay> overlays;
  ui::UIDrawList uiList;
  std::shared_ptr<ui::Font> font;
  bool fontTried = false;

  RenderStats* stats = nullptr;

  // Fences of the frames still in flight, a ring: the driver never runs more than this many
  // frames behind, in a window, offscreen or headless with screenshots alike (an offscreen
  // surface never blocks on its own, and queued frames hold their memory).
  static constexpr int kFramesInFlight = 2;
  GLsync inFlight[kFramesInFlight] = {};
  int nextFence = 0;

  void Pace() {
    GLsync& slot = inFlight[nextFence];
    if (slot) {
      glClientWaitSync(slot, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1'000'000'000));
      glDeleteSync(slot);
    }
    slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    nextFence = (nextFence + 1) % kFramesInFlight;
  }

  ~Impl() {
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

  static void Free(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    m = GpuMesh{};
  }

  void FreeTargets() {
    if (msFbo) glDeleteFramebuffers(1, &msFbo);
    if (msColor) glDeleteRenderbuffers(1, &msColor);
    if (msDepth) glDeleteRenderbuffers(1, &msDepth);
    if (rbFbo) glDeleteFramebuffers(1, &rbFbo);
    if (rbColor) glDeleteRenderbuffers(1, &rbColor);
    if (rbDepth) glDeleteRenderbuffers(1, &rbDepth);
    msFbo = msColor = msDepth = rbFbo = rbColor = rbDepth = 0;
    msSize = rbSize = glm::ivec2(0);
  }

  bool Init(std::string* error) {
    if (!toon.Link("#define LIT\n", kToonFS, error) || !unlit.Link("", kUnlitFS, error) ||
        !outline.Link("#define OUTLINE\n", kOutlineFS, error))
      return false;
    spriteProg = Link(kSpriteVS, kSpriteFS, error);
    uiProg = spriteProg ? Link(kUIVS, kUIFS, error) : 0;
    fullProg = uiProg ? Link(kFullVS, kFullFS, error) : 0;
    if (!fullProg) return false;
    sViewProj = glGetUniformLocation(spriteProg, "uViewProj");
    sTex = glGetUniformLocation(spriteProg, "uTex");
    uiScreen = glGetUniformLocation(uiProg, "uScreen");
    uiTex = glGetUniformLocation(uiProg, "uTex");
    fTop = glGetUniformLocation(fullProg, "uTop");
    fBottom = glGetUniformLocation(fullProg, "uBottom");

    glGenVertexArrays(1, &spriteVao);
    glGenBuffers(1, &spriteVbo);
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    auto stride = GLsizei(sizeof(SpriteVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(SpriteVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(SpriteVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(SpriteVertex, color));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(SpriteVertex, param));

    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glGenBuffers(1, &uiIbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
    stride = GLsizei(sizeof(ui::UIVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(ui::UIVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(ui::UIVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(ui::UIVertex, color));
    glGenVertexArrays(1, &emptyVao);
    glBindVertexArray(0);

    glGenTextures(1, &whiteTex);
    glBindTexture(GL_TEXTURE_2D, whiteTex);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    SetSampling();
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
      if (error) *error = "OpenGL error " + std::to_string(err) + " while preparing the renderer";
      return false;
    }
    return true;
  }

  // ---- caches --------------------------------------------------------------------------------

  // A vertex array of the mesh layout with its two buffers, left bound.
  static void MakeMeshArrays(GLuint& vao, GLuint& vbo, GLuint& ibo) {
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

  GpuMesh& MeshFor(const std::shared_ptr<Mesh>& mesh) {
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
  static void SetSampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }

  GLuint TextureFor(const std::shared_ptr<const Image>& img) {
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
    glGenerateMipmap(GL_TEXTURE_2D);
    SetSampling();
    t.version = img->Version();
    t.bytes = int64_t(img->Width()) * img->Height() * 4 * 4 / 3;  // a third more for the mipmaps
    t.owner = img;
    ++stats->textureUploads;
    return t.id;
  }

  // Drops GPU copies of meshes and images nobody holds any more.
  void Prune() {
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

  bool EnsureMsTarget(glm::ivec2 size, int samples) {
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

  bool EnsureReadback(glm::ivec2 size) {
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

  // ---- passes --------------------------------------------------------------------------------

  // After the opaque meshes: only the pixels they left uncovered are shaded.
  void DrawBackground(const ViewSetup& v) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glUseProgram(fullProg);
    glm::vec4 top = v.clearColor;
    glm::vec4 bottom = glm::mix(v.clearColor, glm::vec4(1), v.backgroundGradient);
    bottom.a = top.a;
    glUniform4fv(fTop, 1, &top.x);
    glUniform4fv(fBottom, 1, &bottom.x);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats->drawCalls;
    glDepthMask(GL_TRUE);
  }

  // A software rasteriser bins the draws on this thread and rasterises only once they are
  // flushed: handing it work every so many draws lets its threads draw while this one bins the
  // rest, instead of one after the other.
  static constexpr int kDrawsPerFlush = 64;
  int drawsSinceFlush = 0;
  void CountDraw() {
    if (++drawsSinceFlush < kDrawsPerFlush) return;
    glFlush();
    drawsSinceFlush = 0;
  }
  void FlushPass() {
    glFlush();
    drawsSinceFlush = 0;
  }

  void SetMaterialUniforms(const MeshProgram& p, const DrawItem& it) {
    static const int idColor = MaterialPropertyBlock::PropertyToID("_Color");
    static const int idShade = MaterialPropertyBlock::PropertyToID("_ShadeColor");
    static const int idRim = MaterialPropertyBlock::PropertyToID("_RimColor");
    static const int idBands = MaterialPropertyBlock::PropertyToID("_Bands");
    static const int idFlash = MaterialPropertyBlock::PropertyToID("_ShnIntense");
    static const int idFlashColor = MaterialPropertyBlock::PropertyToID("_ShnColor");
    const MeshRenderer& r = *it.renderer;
    glm::vec4 c = r.EffectiveColor(idColor, glm::vec4(1));
    glUniform4fv(p.uColor, 1, &c.x);
    if (it.shader == int(ShaderKind::Toon)) {
      glm::vec4 shade = r.EffectiveColor(idShade, glm::vec4(0.6f, 0.6f, 0.7f, 1));
      glm::vec4 rim = r.EffectiveColor(idRim, glm::vec4(0));
      glm::vec4 fc = r.EffectiveColor(idFlashColor, glm::vec4(1));
      glUniform4fv(p.uShade, 1, &shade.x);
      glUniform4fv(p.uRim, 1, &rim.x);
      glUniform4fv(p.uFlashColor, 1, &fc.x);
      glUniform1f(p.uBands, r.EffectiveFloat(idBands, 2));
      glUniform1f(p.uFlash, r.EffectiveFloat(idFlash, 0));
    }
  }

  static void SetModel(const MeshProgram& p, const MeshRenderer& r) {
    const glm::mat4& m = r.ModelMatrix();
    glUniformMatrix4fv(p.uModel, 1, GL_FALSE, &m[0][0]);
    if (p.uNormalMat < 0) return;
    glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
    glUniformMatrix3fv(p.uNormalMat, 1, GL_FALSE, &n[0][0]);
  }

  // The uniforms every draw of a frame shares, on each mesh program.
  void SetViewUniforms(const ViewSetup& v) {
    glm::mat4 vp = v.proj * v.view;
    Light* light = Light::Main();
    glm::vec3 dir = light ? light->GetTransform().Forward() : glm::normalize(glm::vec3(0.3f, -1.f, 0.6f));
    glm::vec3 lc = light ? glm::vec3(light->color) * light->intensity : glm::vec3(1);
    glm::vec3 amb = light ? glm::vec3(light->ambient) : glm::vec3(0.45f, 0.47f, 0.55f);
    for (MeshProgram* p : {&toon, &unlit, &outline}) {
      glUseProgram(p->id);
      glUniformMatrix4fv(p->uViewProj, 1, GL_FALSE, &vp[0][0]);
      if (p != &toon) continue;
      glUniform3fv(p->uCamPos, 1, &v.position.x);
      glUniform3fv(p->uLightDir, 1, &dir.x);
      glUniform3fv(p->uLightColor, 1, &lc.x);
      glUniform3fv(p->uAmbient, 1, &amb.x);
    }
  }

  static float MaxScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
  }

  static bool InFrustum(const glm::vec4 (&planes)[6], const glm::mat4& model, const GpuMesh& g) {
    glm::vec3 c = glm::vec3(model * glm::vec4(g.center, 1));
    float r = g.radius * MaxScale(model) + 0.1f;  // outlines reach a little further
    for (const glm::vec4& p : planes)
      if (glm::dot(glm::vec3(p), c) + p.w < -r * glm::length(glm::vec3(p))) return false;
    return true;
  }

  void CollectMeshes(const ViewSetup& v, const FrameOptions& o) {
    items.clear();
    transparent.clear();
    // The view frustum's planes, to leave out meshes wholly off screen.
    const glm::mat4 vp = v.proj * v.view;
    glm::vec4 planes[6];
    for (int i = 0; i < 3; ++i) {
      glm::vec4 row(vp[0][i], vp[1][i], vp[2][i], vp[3][i]), w(vp[0][3], vp[1][3], vp[2][3], vp[3][3]);
      planes[2 * i] = w + row;
      planes[2 * i + 1] = w - row;
    }
    for (MeshRenderer* r : LiveList<MeshRenderer>::Items()) {
      const Material* mat = r->DrawnMaterial();
      if (!r->visible || !r->mesh || !mat || r->mesh->indices.empty()) continue;
      if (o.onlyUnder && !UnderRoot(r->GetSceneObject(), o.onlyUnder)) continue;
      const glm::mat4& model = r->GetTransform().LocalToWorld();
      const GpuMesh& g = MeshFor(r->mesh);
      if (!InFrustum(planes, model, g)) continue;
      DrawItem it{int(mat->Shader()), mat, r->mesh.get(), r->mesh, r, 0};
      // Opaque meshes go near to far by the far side of their bounds, so the ground and the
      // board (large, behind everything) come last and shade only the pixels left uncovered.
      it.distance = glm::dot(glm::vec3(model * glm::vec4(g.center, 1)) - v.position, v.forward) +
                    g.radius * MaxScale(model);
      if (mat->Shader() == ShaderKind::Overlay) {
        it.distance = glm::dot(r->GetTransform().Position() - v.position, v.forward);
        transparent.push_back(std::move(it));
      } else {
        items.push_back(std::move(it));
      }
    }
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
      if (a.shader != b.shader) return a.shader < b.shader;
      if (a.distance != b.distance) return a.distance < b.distance;
      return a.renderer->InstanceId() < b.renderer->InstanceId();
    });
    std::sort(transparent.begin(), transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
  }

  void DrawMeshes() {
    static const int idOtlColor = MaterialPropertyBlock::PropertyToID("_OtlColor");
    static const int idOtlWidth = MaterialPropertyBlock::PropertyToID("_OtlWidth");
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    const MeshProgram* bound = nullptr;
    const Mesh* boundMesh = nullptr;
    for (const DrawItem& it : items) {
      const MeshProgram& p = it.shader == int(ShaderKind::Toon) ? toon : unlit;
      if (&p != bound) glUseProgram(p.id), bound = &p;
      GpuMesh& g = MeshFor(it.meshRef);
      if (it.mesh != boundMesh) glBindVertexArray(g.vao), boundMesh = it.mesh;
      SetMaterialUniforms(p, it);
      SetModel(p, *it.renderer);
      glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
      CountDraw();
      ++stats->drawCalls;
      ++stats->meshesDrawn;
      stats->triangles += g.count / 3;
    }
    FlushPass();
    // Outlines: the back faces of a hull pushed out along the smoothed normals.
    glCullFace(GL_FRONT);
    glUseProgram(outline.id);
    boundMesh = nullptr;
    for (const DrawItem& it : items) {
      if (it.shader != int(ShaderKind::Toon)) continue;
      float w = it.renderer->EffectiveFloat(idOtlWidth, 0);
      if (w <= 0) continue;
      glm::vec4 c = it.renderer->EffectiveColor(idOtlColor, glm::vec4(0, 0, 0, 1));
      if (c.a <= 0) continue;
      GpuMesh& g = MeshFor(it.meshRef);
      if (it.mesh != boundMesh) glBindVertexArray(g.vao), boundMesh = it.mesh;
      glUniform4fv(outline.uColor, 1, &c.x);
      glUniform1f(outline.uOutline, w);
      SetModel(outline, *it.renderer);
      glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
      CountDraw();
      ++stats->drawCalls;
      ++stats->outlinesDrawn;
      stats->triangles += g.count / 3;
    }
    glCullFace(GL_BACK);
  }

  void DrawTransparentMeshes() {
    if (transparent.empty()) return;
    glUseProgram(unlit.id);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const DrawItem& it : transparent) {
      GpuMesh& g = MeshFor(it.meshRef);
      glBindVertexArray(g.vao);
      SetMaterialUniforms(unlit, it);
      SetModel(unlit, *it.renderer);
      glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
      ++stats->drawCalls;
      stats->triangles += g.count / 3;
    }
    glDepthMask(GL_TRUE);
  }

  // ---- sprites -------------------------------------------------------------------------------

  // Untextured looks never sample, so they join any batch of the same depth mode; a textured
  // run adopts an untextured batch. Bars and labels of thirty units stay one draw.
  void BeginBatch(const std::shared_ptr<const Image>& tex, bool depthTest) {
    if (!batches.empty() && batches.back().depthTest == depthTest) {
      SpriteBatch& last = batches.back();
      if (!tex || last.texture == tex.get()) return;
      if (!last.texture) {
        last.texture = tex.get();
        last.textureRef = tex;
        return;
      }
    }
    batches.push_back({tex.get(), tex, depthTest, sprites.size(), 0});
  }

  void Quad(const glm::vec3 corners[4], glm::vec2 uv0, glm::vec2 uv1, glm::u8vec4 color, glm::vec2 param) {
    SpriteVertex a{corners[0], {uv0.x, uv1.y}, color, param};  // bottom left
    SpriteVertex b{corners[1], {uv1.x, uv1.y}, color, param};  // bottom right
    SpriteVertex c{corners[2], {uv1.x, uv0.y}, color, param};  // top right
    SpriteVertex d{corners[3], {uv0.x, uv0.y}, color, param};  // top left
    sprites.insert(sprites.end(), {a, b, c, a, c, d});
    batches.back().count += 6;
    ++stats->spriteQuads;
  }

  // A camera-facing rectangle: center, half extents along the camera's right and up.
  void Billboard(const ViewSetup& v, glm::vec3 center, glm::vec2 half, float rotationDeg, glm::u8vec4 color,
                 glm::vec2 param, glm::vec2 uv0 = {0, 0}, glm::vec2 uv1 = {1, 1}) {
    glm::vec3 r = v.right, u = v.up;
    if (rotationDeg != 0) {
      float a = rotationDeg * math::kDeg2Rad, c = std::cos(a), s = std::sin(a);
      glm::vec3 r2 = r * c + u * s, u2 = u * c - r * s;
      r = r2, u = u2;
    }
    r *= half.x;
    u *= half.y;
    glm::vec3 q[4] = {center - r - u, center + r - u, center + r + u, center - r + u};
    Quad(q, uv0, uv1, color, param);
  }

  void CollectShadows(const FrameOptions& o) {
    BeginBatch(nullptr, true);
    for (BlobShadow* s : LiveList<BlobShadow>::Items()) {
      if (o.onlyUnder && !UnderRoot(s->GetSceneObject(), o.onlyUnder)) continue;
      glm::vec3 p = s->GetTransform().Position();
      float h = std::max(0.f, p.y - s->groundHeight);
      float k = s->fadeHeight > 0 ? std::clamp(1.f - h / s->fadeHeight, 0.f, 1.f) : 1.f;
      if (k <= 0) continue;
      float rx = s->radius * (0.6f + 0.4f * k), rz = rx * s->aspect;
      glm::vec3 c(p.x, s->groundHeight + 0.01f, p.z);
      glm::vec3 q[4] = {c + glm::vec3(-rx, 0, -rz), c + glm::vec3(rx, 0, -rz), c + glm::vec3(rx, 0, rz),
                        c + glm::vec3(-rx, 0, rz)};
      Quad(q, {0, 0}, {1, 1}, ToBytes({0.05f, 0.03f, 0.1f, s->opacity * k}), {5, 1});
    }
  }

  void CollectLines(const ViewSetup& v, const FrameOptions& o) {
    BeginBatch(nullptr, true);
    for (LineRenderer* l : LiveList<LineRenderer>::Items()) {
      if (o.onlyUnder && !UnderRoot(l->GetSceneObject(), o.onlyUnder)) continue;
      const std::vector<glm::vec3>* src = &l->positions;
      if (!l->worldSpace) {
        linePoints.clear();
        const Transform& t = l->GetTransform();
        for (const auto& q : l->positions) linePoints.push_back(t.TransformPoint(q));
        src = &linePoints;
      }
      const auto& p = *src;
      size_t n = p.size();
      if (n < 2) continue;
      size_t segs = l->loop ? n : n - 1;
      glm::u8vec4 col = ToBytes(l->color);
      auto side = [&](size_t i) {
        glm::vec3 prev = p[(i + n - 1) % n], next = p[(i + 1) % n];
        if (!l->loop && i == 0) prev = p[0];
        if (!l->loop && i == n - 1) next = p[n - 1];
        glm::vec3 t = next - prev;
        glm::vec3 s = glm::cross(t, v.position - p[i]);
        float len = glm::length(s);
        return len > 1e-6f ? s / len * (l->width * 0.5f) : v.up * (l->width * 0.5f);
      };
      for (size_t i = 0; i < segs; ++i) {
        size_t j = (i + 1) % n;
        glm::vec3 si = side(i), sj = side(j);
        glm::vec3 q[4] = {p[i] - si, p[j] - sj, p[j] + sj, p[i] + si};
        Quad(q, {0, 0}, {1, 1}, col, {0, 1});
      }
    }
  }

  void CollectParticles(const ViewSetup& v, const FrameOptions& o) {
    particleOrder.clear();
    for (ParticleSystem* ps : LiveList<ParticleSystem>::Items()) {
      if (ps->Particles().empty()) continue;
      if (o.onlyUnder && !UnderRoot(ps->GetSceneObject(), o.onlyUnder)) continue;
      particleOrder.push_back({glm::dot(ps->GetTransform().Position() - v.position, v.forward), ps});
    }
    std::sort(particleOrder.begin(), particleOrder.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    BeginBatch(nullptr, true);
    for (const auto& [dist, ps] : particleOrder) {
      float look = ps->look == ParticleLook::Soft ? 1.f : ps->look == ParticleLook::Disc ? 2.f : 0.f;
      for (const Particle& p : ps->Particles()) {
        float size = ps->SizeOf(p);
        if (size <= 0) continue;
        glm::vec4 c = ps->ColorOf(p);
        if (c.a <= 0.002f) continue;
        glm::vec2 half(size * 0.5f);
        // Confetti flutters: its width swings as it spins.
        if (ps->look == ParticleLook::Square) half.x *= 0.3f + 0.7f * std::abs(std::cos(p.rotation * 0.037f));
        Billboard(v, ps->WorldPositionOf(p), half, p.rotation, ToBytes(c), {look, 1});
      }
    }
  }

  void CollectOverlays(const ViewSetup& v) {
    overlays.clear();
    for (WorldBar* b : LiveList<WorldBar>::Items()) {
      float d = glm::dot(b->GetTransform().Position() + b->offset - v.position, v.forward);
      if (d > 0) overlays.push_back({d, b, nullptr});
    }
    for (TextLabel3D* l : LiveList<TextLabel3D>::Items()) {
      float d = glm::dot(l->GetTransform().Position() + l->offset - v.position, v.forward);
      if (d > 0 && !l->text.empty()) overlays.push_back({d, nullptr, l});
    }
    if (overlays.empty()) return;
    // Far first; at equal depth a bar goes before a label.
    std::sort(overlays.begin(), overlays.end(), [](const Overlay& a, const Overlay& b) {
      if (a.distance != b.distance) return a.distance > b.distance;
      return a.bar && !b.bar;
    });
    for (const Overlay& o : overlays) {
      if (o.bar)
        AddBar(v, *o.bar);
      else
        AddLabel(v, *o.label);
    }
  }

  // The plane an overlay is drawn in: the camera's, or its object's own when it is turned by code.
  static ViewSetup OverlayPlane(const ViewSetup& v, bool faceCamera, const Transform& t) {
    if (faceCamera) return v;
    ViewSetup p = v;
    p.right = t.Right();
    p.up = t.Up();
    return p;
  }

  void AddBar(const ViewSetup& camera, const WorldBar& b) {
    const ViewSetup v = OverlayPlane(camera, b.faceCamera, b.GetTransform());
    BeginBatch(nullptr, false);
    glm::vec3 c = b.GetTransform().Position() + b.offset;
    glm::vec2 size = b.size;
    if (b.constantScreenSize) size *= std::max(0.01f, glm::dot(c - v.position, v.forward));
    float aspect = size.y > 0 ? size.x / size.y : 1;
    Billboard(v, c, size * 0.5f, 0, ToBytes(b.backgroundColor), {4, aspect});
    float fill = std::clamp(b.fill, 0.f, 1.f);
    float border = b.constantScreenSize ? b.border * size.y / std::max(b.size.y, 1e-5f) : b.border;
    glm::vec2 inner = size - glm::vec2(2 * border);
    if (fill <= 0 || inner.x <= 0 || inner.y <= 0) return;
    // The fill keeps at least a round cap so a nearly empty bar still shows.
    float w = std::max(inner.y, inner.x * fill);
    glm::vec3 left = c - v.right * (inner.x * 0.5f);
    Billboard(v, left + v.right * (w * 0.5f), glm::vec2(w, inner.y) * 0.5f, 0, ToBytes(b.fillColor),
              {4, w / inner.y});
  }

  void AddLabel(const ViewSetup& camera, const TextLabel3D& label) {
    const ViewSetup v = OverlayPlane(camera, label.faceCamera, label.GetTransform());
    if (!fontTried) {
      fontTried = true;
      font = ui::Font::Default(true);
    }
    if (!font) return;
    BeginBatch(font->Atlas(), false);
    const TextLabel3D* l = &label;
    glm::vec3 c = l->GetTransform().Position() + l->offset;
    float px = font->BakedSize();
    float scale = l->height / std::max(1.f, font->LineHeight(px));
    float width = font->MeasureLine(l->text, px);
    // Centre the line box (ascent above, descent below the baseline) on the anchor.
    float baseline = (font->Ascent(px) - font->Descent(px)) * 0.5f;
    auto emit = [&](glm::vec2 nudge, glm::u8vec4 col) {
      float pen = -width * 0.5f;
      const ui::Glyph* prev = nullptr;
      size_t i = 0;
      std::string_view s = l->text;
      while (i < s.size()) {
        char32_t cp = ui::Font::NextCodepoint(s, i);
        const ui::Glyph* g = font->Find(cp);
        if (!g) continue;
        if (prev) pen += font->Kerning(*prev, *g);
        if (g->size.x > 0 && g->size.y > 0) {
          // Glyph offsets grow downward from the baseline; world up is the other way.
          float x0 = pen + g->offset.x, y0 = -g->offset.y - baseline;
          float x1 = x0 + g->size.x, y1 = y0 - g->size.y;
          auto P = [&](float x, float y) {
            return c + v.right * ((x + nudge.x) * scale) + v.up * ((y + nudge.y) * scale);
          };
          glm::vec3 q[4] = {P(x0, y1), P(x1, y1), P(x1, y0), P(x0, y0)};
          Quad(q, g->uv0, g->uv1, col, {3, 1});
        }
        pen += g->advance;
        prev = g;
      }
    };
    if (l->outlineColor.a > 0) {
      float o = px * 0.07f;
      glm::u8vec4 oc = ToBytes(l->outlineColor);
      const glm::vec2 dirs[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
      for (auto d : dirs) emit(d * o, oc);
    }
    emit({0, 0}, ToBytes(l->color));
  }

  void DrawSprites(const ViewSetup& v) {
    if (sprites.empty()) return;
    size_t bytes = sprites.size() * sizeof(SpriteVertex);
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    if (bytes > spriteCapacity) {
      spriteCapacity = std::max(bytes, spriteCapacity * 2);
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(spriteCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), sprites.data());
    glUseProgram(spriteProg);
    glm::mat4 vp = v.proj * v.view;
    glUniformMatrix4fv(sViewProj, 1, GL_FALSE, &vp[0][0]);
    glUniform1i(sTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    for (const SpriteBatch& b : batches) {
      if (!b.count) continue;
      if (b.depthTest)
        glEnable(GL_DEPTH_TEST);
      else
        glDisable(GL_DEPTH_TEST);
      glBindTexture(GL_TEXTURE_2D, b.texture ? TextureFor(b.textureRef) : whiteTex);
      glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
      ++stats->drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
  }

  // ---- interface and fade --------------------------------------------------------------------

  void DrawUI(Engine& engine, glm::ivec2 size) {
    uiList.Clear();
    ui::BuildUIDrawList(engine, size, uiList);
    if (uiList.indices.empty()) return;
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    size_t vb = uiList.vertices.size() * sizeof(ui::UIVertex);
    if (vb > uiVCapacity) {
      uiVCapacity = std::max(vb, uiVCapacity * 2);
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uiVCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vb), uiList.vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
    size_t ib = uiList.indices.size() * sizeof(uint32_t);
    if (ib > uiICapacity) {
      uiICapacity = std::max(ib, uiICapacity * 2);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(uiICapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ib), uiList.indices.data());
    glUseProgram(uiProg);
    glUniform2f(uiScreen, float(size.x), float(size.y));
    glUniform1i(uiTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    for (const auto& cmd : uiList.commands) {
      if (!cmd.indexCount) continue;
      if (cmd.clip) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(GLint(std::floor(cmd.clipRect.x)), GLint(std::floor(cmd.clipRect.y)),
                  GLsizei(std::max(0.f, std::ceil(cmd.clipRect.z))), GLsizei(std::max(0.f, std::ceil(cmd.clipRect.w))));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      glBindTexture(GL_TEXTURE_2D, TextureFor(cmd.texture));
      glDrawElements(GL_TRIANGLES, GLsizei(cmd.indexCount), GL_UNSIGNED_INT,
                     (void*)(uintptr_t(cmd.firstIndex) * sizeof(uint32_t)));
      ++stats->drawCalls;
      stats->uiTriangles += int(cmd.indexCount / 3);
    }
    glDisable(GL_SCISSOR_TEST);
  }

  void DrawFades() {
    for (ScreenFade* f : LiveList<ScreenFade>::Items()) {
      if (f->color.a <= 0) continue;
      glDisable(GL_DEPTH_TEST);
      glEnable(GL_BLEND);
      glUseProgram(fullProg);
      glUniform4fv(fTop, 1, &f->color.x);
      glUniform4fv(fBottom, 1, &f->color.x);
      glBindVertexArray(emptyVao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      ++stats->drawCalls;
    }
  }

  // ---- warm-up -------------------------------------------------------------------------------

  // The software rasteriser compiles a shader variant the first time a program draws in a new
  // state (tens of milliseconds each). From the second frame of a window on (the loading screen),
  // each frame first draws one pass's states with a tiny triangle into its target, which the
  // frame's clear then wipes: the passes a scene needs are compiled before it is shown.
  GLuint warmVao = 0, warmVbo = 0, warmIbo = 0;
  int warmStep = 0;
  static constexpr int kWarmSteps = 5;

  void WarmUpStep() {
    const glm::mat4 identity(1);
    const glm::vec3 corner[3] = {{-1, -1, 0.5f}, {-1, -0.99f, 0.5f}, {-0.99f, -1, 0.5f}};
    if (!warmVao) {
      MakeMeshArrays(warmVao, warmVbo, warmIbo);
      GpuVertex tri[3];
      for (int i = 0; i < 3; ++i) tri[i] = {corner[i], {0, 0, -1}, glm::vec4(1), {0, 0, -1}};
      const uint32_t idx[3] = {0, 1, 2};
      glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof idx, idx, GL_STATIC_DRAW);
    }
    auto mesh = [&](const MeshProgram& p) {
      glUseProgram(p.id);
      glUniformMatrix4fv(p.uModel, 1, GL_FALSE, &identity[0][0]);
      glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, &identity[0][0]);
      glBindVertexArray(warmVao);
      glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
    };
    auto full = [&] {
      glUseProgram(fullProg);
      glBindVertexArray(emptyVao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    };
    // The states below are those the passes set (DrawMeshes, DrawBackground, DrawSprites, ...).
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, whiteTex);
    switch (warmStep++) {
      case 0:
        mesh(toon);
        mesh(unlit);
        break;
      case 1:
        glCullFace(GL_FRONT);
        mesh(outline);
        break;
      case 2:
        glDepthMask(GL_FALSE);
        full();  // the background, behind everything
        glEnable(GL_BLEND);
        mesh(unlit);  // transparent meshes
        break;
      case 3: {
        SpriteVertex tri[3];
        for (int i = 0; i < 3; ++i) tri[i] = {corner[i], {0, 0}, glm::u8vec4(255), {0, 1}};
        glBindVertexArray(spriteVao);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
        if (spriteCapacity < sizeof tri) {
          spriteCapacity = sizeof tri;
          glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(spriteCapacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof tri, tri);
        glUseProgram(spriteProg);
        glUniformMatrix4fv(sViewProj, 1, GL_FALSE, &identity[0][0]);
        glUniform1i(sTex, 0);
        glEnable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1, -1);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDisable(GL_DEPTH_TEST);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDisable(GL_POLYGON_OFFSET_FILL);
        break;
      }
      case 4: {
        ui::UIVertex tri[3];
        for (int i = 0; i < 3; ++i) tri[i] = {glm::vec2(corner[i]) * 0.5f + 0.5f, {0, 0}, glm::vec4(1)};
        const uint32_t idx[3] = {0, 1, 2};
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        if (uiVCapacity < sizeof tri) {
          uiVCapacity = sizeof tri;
          glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uiVCapacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof tri, tri);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
        if (uiICapacity < sizeof idx) {
          uiICapacity = sizeof idx;
          glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(uiICapacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, sizeof idx, idx);
        glUseProgram(uiProg);
        glUniform2f(uiScreen, 1, 1);
        glUniform1i(uiTex, 0);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
        full();  // a fade
        break;
      }
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
  }

  void Render(Engine& engine, const ViewSetup& v, GLuint target, glm::ivec2 size, const FrameOptions& o) {
    ++frame;
    int samples = std::max(1, o.samples);
    GLuint drawFbo = target;
    bool resolve = false;
    if (samples > 1 && EnsureMsTarget(size, samples)) {
      drawFbo = msFbo;
      resolve = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
    glViewport(0, 0, size.x, size.y);
    glFrontFace(GL_CW);  // the view mirrors Z (our frame is left-handed), which flips the winding
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    // Only a window's frames warm up: images (icons, screenshots) draw into targets of their own.
    if (target == 0 && frame > 1 && warmStep < kWarmSteps) WarmUpStep();
    glClearColor(v.clearColor.r, v.clearColor.g, v.clearColor.b, v.clear ? v.clearColor.a : 0.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    CollectMeshes(v, o);
    SetViewUniforms(v);
    DrawMeshes();
    if (v.clear && v.backgroundGradient > 0) DrawBackground(v);
    DrawTransparentMeshes();
    sprites.clear();
    batches.clear();
    if (o.effects) {
      CollectShadows(o);
      CollectLines(v, o);
      CollectParticles(v, o);
      if (!o.onlyUnder) CollectOverlays(v);
    }
    DrawSprites(v);
    if (o.ui) DrawUI(engine, size);
    if (o.fade) DrawFades();

    if (resolve) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
      glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glBindVertexArray(0);
    if (frame % 120 == 0) Prune();
  }
};

GLRenderer::GLRenderer() : impl_(std::make_unique<Impl>()) { impl_->stats = &stats_; }
GLRenderer::~GLRenderer() = default;

bool GLRenderer::Init(std::string* error) { return impl_->Init(error); }

void GLRenderer::RenderFrame(Engine& engine, const ViewSetup& view, unsigned target, glm::ivec2 size,
                             const FrameOptions& options) {
  stats_ = RenderStats{};
  if (size.x <= 0 || size.y <= 0) return;
  impl_->Render(engine, view, target, size, options);
  impl_->Pace();
  for (const auto& [id, m] : impl_->meshes) stats_.meshBytes += m.bytes;
  for (const auto& [img, t] : impl_->textures) stats_.textureBytes += t.bytes;
}

bool GLRenderer::RenderToImage(Engine& engine, const ViewSetup& view, glm::ivec2 size, const FrameOptions& options,
                               Image& out, std::string* error) {
  if (size.x <= 0 || size.y <= 0) {
    if (error) *error = "image size must be positive";
    return false;
  }
  if (!impl_->EnsureReadback(size)) {
    if (error) *error = "cannot create an offscreen framebuffer of " + std::to_string(size.x) + " x " +
                        std::to_string(size.y);
    return false;
  }
  RenderFrame(engine, view, impl_->rbFbo, size, options);
  out = Image(size.x, size.y);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->rbFbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.Data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  out.FlipVertically();  // GL rows start at the bottom
  out.Touch();
  GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    if (error) *error = "OpenGL error " + std::to_string(err) + " while rendering to an image";
    return false;
  }
  return true;
}

}  // namespace engine
