#pragma once
// The OpenGL 3.3 side of the renderer: GPU caches (meshes uploaded once, textures per image
// version), the shaders and the passes of one frame. Only RenderSystem uses it, and only while a
// GL context is current.
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Image.h"
#include "engine/render/RenderStats.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class Engine;
class Camera;
class Mesh;
class MeshRenderer;
class SceneObject;

// Where a frame is seen from.
struct ViewSetup {
  glm::mat4 view{1}, proj{1};
  glm::vec3 position{0}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
  glm::vec4 clearColor{0, 0, 0, 1};
  float backgroundGradient = 0;
  bool clear = true;
  static ViewSetup FromCamera(const Camera& cam, float aspect);
};

// What a frame contains.
struct FrameOptions {
  bool ui = true;
  bool fade = true;
  bool effects = true;                 // particles, lines, bars, labels, shadows
  const SceneObject* onlyUnder = nullptr;  // icons: draw only this object's tree
  int samples = 4;                     // multisampling; 1 for none
  float sceneScale = 1;                // share of `size` the scene is drawn at; the interface is full size
};

class GLRenderer {
 public:
  GLRenderer();
  ~GLRenderer();
  // `programCache`: the folder of linked programs kept between runs (empty: none).
  bool Init(std::string* error, const std::filesystem::path& programCache = {});
  // Programs loaded from the cache, written to it, and entries refused, since Init.
  struct ProgramCacheCounts {
    int loaded = 0, stored = 0, refused = 0;
  };
  ProgramCacheCounts CacheCounts() const;
  // Draws into framebuffer `target` (0 = the window) of `size` pixels.
  void RenderFrame(Engine& engine, const ViewSetup& view, unsigned target, glm::ivec2 size,
                   const FrameOptions& options);
  // Renders into an image (rows from the top).
  bool RenderToImage(Engine& engine, const ViewSetup& view, glm::ivec2 size, const FrameOptions& options,
                     Image& out, std::string* error);
  const RenderStats& Stats() const { return stats_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  RenderStats stats_;
};

}  // namespace engine
