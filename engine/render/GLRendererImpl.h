#pragma once
// The inside of GLRenderer, shared by its files: the GPU-side types, the shader sources and the
// state of the renderer. Included by the GL*.cpp files of this folder only.
#include <epoxy/gl.h>

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Image.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/RenderStats.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class Material;
class MeshRenderer;
class ParticleSystem;
class TextLabel3D;
class WorldBar;
namespace ui {
class Font;
struct Glyph;
}

// Shader sources (GLShaders.cpp).
extern const char* const kMeshVS;
extern const char* const kToonFS;
extern const char* const kUnlitFS;
extern const char* const kOutlineFS;
extern const char* const kSpriteVS;
extern const char* const kSpriteFS;
extern const char* const kUIVS;
extern const char* const kUIFS;
extern const char* const kFullVS;
extern const char* const kFullFS;

// `header` (the version line and defines) goes before `src` when given.
GLuint Compile(GLenum kind, const char* header, const char* src, std::string* error);
// Loaded from `cache` where it holds the program, else compiled, linked and stored there.
GLuint Link(const char* vs, const char* fs, std::string* error, const char* vsHeader = nullptr,
            const char* fsHeader = nullptr, ProgramCache* cache = nullptr);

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
  glm::u8vec4 outline{0};  // labels: the colour of the outline baked around their glyphs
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

// What a draw of the toon or unlit pass sets besides the part's matrix and colour: renderers of
// one draw group that agree on it are drawn together.
struct DrawLook {
  int shader = 0;
  glm::vec4 shade{0}, rim{0}, flashColor{0}, outlineColor{0};
  float bands = 0, flash = 0, outlineWidth = 0;
  bool operator==(const DrawLook&) const = default;
};

// One mesh renderer of this frame, sorted by material then mesh.
struct DrawItem {
  int shader;
  const Material* material;
  const Mesh* mesh;
  std::shared_ptr<Mesh> meshRef;
  const MeshRenderer* renderer;
  float distance;  // along the camera's forward, for transparent sorting
  const void* group = nullptr;  // the renderer's DrawGroup, null when it has none
  int batch = -1;               // its packed draw this frame (-1: drawn alone)
};

// The renderers of one group and look drawn together this frame, in drawing order.
struct DrawBatch {
  const void* group;
  DrawLook look;
  std::vector<int> items;
  bool drawn = false;
  GpuMesh* mesh = nullptr;  // the packed mesh, when more than one item
};

// A run of sprite vertices that share a texture and a depth mode.
struct SpriteBatch {
  const Image* texture;  // null: no texture
  std::shared_ptr<const Image> textureRef;
  bool depthTest;
  size_t first, count;
};

inline glm::u8vec4 ToBytes(const glm::vec4& c) {
  glm::vec4 k = glm::clamp(c, 0.f, 1.f) * 255.f + 0.5f;
  return glm::u8vec4(k);
}

inline bool UnderRoot(const SceneObject& o, const SceneObject* root) {
  if (!root) return true;
  for (const Transform* t = &o.GetTransform(); t; t = t->Parent())
    if (&t->GetSceneObject() == root) return true;
  return false;
}

// The parts one packed draw carries at most (their matrices and colours fill the vertex stage's
// uniforms: 24 parts take 768 of the 1,024 components every GL 3.3 offers).
constexpr int kMaxParts = 24;
// World radius from which a renderer of a draw group is drawn alone (a ground, a field).
constexpr float kPackedRadius = 3.f;

// A mesh's vertices as uploaded: the smoothed normal is the sum of the normals of every vertex at
// the same position.
void GpuVerticesOf(const Mesh& mesh, std::vector<GpuVertex>& out);

// Several parts' meshes in one, with each vertex's part index (a packed draw group).
struct PackedMesh {
  GpuMesh gpu;
  GLuint partVbo = 0;
  std::vector<uint64_t> signature;  // the parts' mesh ids and versions, in order
  uint64_t lastUsed = 0;            // frame
};

struct GLRenderer::Impl {
  // A mesh program and its uniform locations (-1 where the program has no such uniform).
  struct MeshProgram {
    GLuint id = 0;
    // uModel, uNormalMat and uPartColors are arrays of kMaxParts: one entry a part of a packed group.
    GLint uModel = -1, uViewProj = -1, uNormalMat = -1, uPartColors = -1, uOutline = -1, uColor = -1, uShadeLit = -1, uRim = -1,
          uFlashColor = -1, uFlash = -1, uBands = -1, uLightDir = -1, uLightColor = -1,
          uCamPos = -1;
    bool Link(const char* defines, const char* fs, std::string* error, ProgramCache* cache) {
      std::string header = "#version 330 core\n#define MAX_PARTS " + std::to_string(kMaxParts) + "\n" + defines;
      id = engine::Link(kMeshVS, fs, error, header.c_str(), "#version 330 core\n", cache);
      if (!id) return false;
      auto U = [&](const char* n) { return glGetUniformLocation(id, n); };
      uModel = U("uParts"), uViewProj = U("uViewProj"), uNormalMat = U("uPartNormals"), uOutline = U("uOutline");
      uPartColors = U("uPartColors");
      uColor = U("uColor"), uShadeLit = U("uShadeLit"), uRim = U("uRim"), uFlashColor = U("uFlashColor");
      uFlash = U("uFlash"), uBands = U("uBands"), uLightDir = U("uLightDir"), uLightColor = U("uLightColor");
      uCamPos = U("uCamPos");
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
  // The scene at a reduced scale, stretched over the output before the interface is drawn.
  GLuint scFbo = 0, scColor = 0, scDepth = 0;
  glm::ivec2 scSize{0};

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
  // surface never blocks on its own, and queued frames hold their memory). One frame: the next
  // is still binned while the last one is drawn, and a software GL holds one binned frame less
  // (-30 MB in a rendered session, the same frame rate on two cores).
  static constexpr int kFramesInFlight = 1;
  GLsync inFlight[kFramesInFlight] = {};
  int nextFence = 0;

  void Pace();

  ~Impl();
  static void Free(GpuMesh& m);
  void FreeTargets();
  // Programs come from `programCache` where it holds them (empty: always compiled).
  bool Init(const std::filesystem::path& programCache, std::string* error);
  std::unique_ptr<ProgramCache> programs;  // null without a cache; lives with the context

  // ---- caches --------------------------------------------------------------------------------

  // A vertex array of the mesh layout with its two buffers, left bound.
  static void MakeMeshArrays(GLuint& vao, GLuint& vbo, GLuint& ibo);
  GpuMesh& MeshFor(const std::shared_ptr<Mesh>& mesh);

  // Every texture, the white one included, samples alike: the software rasteriser compiles a
  // shader variant per sampling state, so one state means one variant per pass.
  static void SetSampling();
  GLuint TextureFor(const std::shared_ptr<const Image>& img);
  static void HalveImage(const uint8_t* src, int w, int h, std::vector<uint8_t>& out);
  std::vector<uint8_t> mipA, mipB;  // scratch of the mipmap levels

  // Drops GPU copies of meshes and images nobody holds any more.
  void Prune();
  bool EnsureMsTarget(glm::ivec2 size, int samples);
  bool EnsureReadback(glm::ivec2 size);
  bool EnsureScaled(glm::ivec2 size);

  // ---- passes --------------------------------------------------------------------------------

  // After the opaque meshes: only the pixels they left uncovered are shaded.
  void DrawBackground(const ViewSetup& v);

  // A software rasteriser bins the draws on this thread and rasterises only once they are
  // flushed: handing it work every so many draws lets its threads draw while this one bins the
  // rest, instead of one after the other.
  static constexpr int kDrawsPerFlush = 64;
  int drawsSinceFlush = 0;
  void CountDraw();
  void FlushPass();
  static DrawLook LookOf(const DrawItem& it);
  void SetLookUniforms(const MeshProgram& p, const DrawLook& look);
  void SetMaterialUniforms(const MeshProgram& p, const DrawItem& it);
  static void SetModel(const MeshProgram& p, const MeshRenderer& r);

  // Packed draws: the frame's batches, and the packed meshes by their parts (dropped when unused).
  std::vector<DrawBatch> drawBatches;
  std::unordered_map<uint64_t, PackedMesh> packed;
  std::vector<GpuVertex> packUpload;
  std::vector<float> packParts;
  std::vector<uint32_t> packIndices;
  std::vector<glm::mat4> partModels;
  std::vector<glm::mat3> partNormals;
  std::vector<glm::vec4> partColors;
  void BatchItems();
  GpuMesh* PackedFor(DrawBatch& b);  // orders b.items as its packed mesh holds them
  // Sets the parts' matrices (and, unless an outline, their colours) and draws the batch.
  void DrawBatchWith(const MeshProgram& p, DrawBatch& b, bool outlinePass);

  // The uniforms every draw of a frame shares, on each mesh program.
  void SetViewUniforms(const ViewSetup& v);
  glm::vec3 ambient{0};  // the frame's, for the toon draws' shade
  static float MaxScale(const glm::mat4& m);
  static bool InFrustum(const glm::vec4 (&planes)[6], const glm::mat4& model, const GpuMesh& g);
  void CollectMeshes(const ViewSetup& v, const FrameOptions& o);
  void DrawMeshes();
  void DrawTransparentMeshes();

  // ---- sprites -------------------------------------------------------------------------------

  // Untextured looks never sample, so they join any batch of the same depth mode; a textured
  // run adopts an untextured batch. Bars and labels of thirty units stay one draw.
  void BeginBatch(const std::shared_ptr<const Image>& tex, bool depthTest);
  void Quad(const glm::vec3 corners[4], glm::vec2 uv0, glm::vec2 uv1, glm::u8vec4 color, glm::vec2 param,
            glm::u8vec4 outline = glm::u8vec4(0));

  // A camera-facing rectangle: center, half extents along the camera's right and up.
  void Billboard(const ViewSetup& v, glm::vec3 center, glm::vec2 half, float rotationDeg, glm::u8vec4 color, glm::vec2 param, glm::vec2 uv0 = {0, 0}, glm::vec2 uv1 = {1, 1});
  void CollectShadows(const FrameOptions& o);
  void CollectLines(const ViewSetup& v, const FrameOptions& o);
  void CollectParticles(const ViewSetup& v, const FrameOptions& o);
  void CollectOverlays(const ViewSetup& v);

  // The plane an overlay is drawn in: the camera's, or its object's own when it is turned by code.
  static ViewSetup OverlayPlane(const ViewSetup& v, bool faceCamera, const Transform& t);
  void AddBar(const ViewSetup& camera, const WorldBar& b);
  void AddLabel(const ViewSetup& camera, const TextLabel3D& label);

  // Labels draw each glyph once: an atlas of their own holds every glyph used so far with its
  // fill coverage in red and its outline's in green (the glyph seen through eight offsets, as the
  // outline was once drawn), with room around each glyph for the outline.
  struct LabelGlyph {
    glm::ivec2 at{0}, size{0};  // cell in the label atlas, pixels
    float pad = 0;              // font atlas pixels the cell reaches past the glyph's box
  };
  std::shared_ptr<Image> labelAtlas;
  std::unordered_map<char32_t, LabelGlyph> labelGlyphs;
  glm::ivec2 shelf{0};  // where the next glyph goes on the current shelf
  int shelfHeight = 0;
  // The glyph's cell, made on first use; null when the atlas cannot hold it.
  const LabelGlyph* LabelGlyphFor(const ui::Font& f, const ui::Glyph& g);
  std::vector<std::pair<const ui::Glyph*, const LabelGlyph*>> glyphRun;  // scratch of one label
  void DrawSprites(const ViewSetup& v);

  // ---- interface and fade --------------------------------------------------------------------

  void DrawUI(Engine& engine, glm::ivec2 size);
  void DrawFades();

  // ---- warm-up -------------------------------------------------------------------------------

  // The software rasteriser compiles a shader variant the first time a program draws in a new
  // state (tens of milliseconds each). From the second frame of a window on (the loading screen),
  // each frame first draws one pass's states with a tiny triangle into its target, which the
  // frame's clear then wipes: the passes a scene needs are compiled before it is shown.
  GLuint warmVao = 0, warmVbo = 0, warmIbo = 0;
  int warmStep = 0;
  static constexpr int kWarmSteps = 5;

  void WarmUpStep();
  void Render(Engine& engine, const ViewSetup& v, GLuint target, glm::ivec2 size, const FrameOptions& o);
};

}  // namespace engine
