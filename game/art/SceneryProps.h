#pragma once
// The low-poly scenery pieces of the battlefield (trees, rocks, cacti, pines, ...) and the ground
// shapes under them. Each piece is one vertex-coloured mesh drawn with one shared toon material,
// built once per process and shared by every environment that uses it.
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {
class Material;
class Mesh;
}  // namespace engine

// Which family of colours a ground belongs to; picks rock tints and snow caps.
enum class SceneryFlavour { Green, Sand, Snow };

// One buildable piece and its size on the ground.
struct SceneryShape {
  std::shared_ptr<engine::Mesh> mesh;
  float radius = 0.5f;        // world units: footprint on the ground (XZ), from the pivot
  float height = 1;           // world units: top of the piece above the ground
  float shadowRadius = 0;     // world units; 0 = no blob shadow
  bool groundTinted = false;  // drawn in the ground's colour (dunes, drifts) instead of white
};

class SceneryProps {
 public:
  // Whether `kind` has its own look; other kinds are drawn as rocks.
  static bool IsKnown(const std::string& kind);
  // The kind actually built for `kind` ("rock" for unknown ones).
  static std::string Resolve(const std::string& kind);
  // How many looks a kind has (variant indices are taken modulo this).
  static int Variants(const std::string& kind);
  // The piece for a (resolved or not) kind; the same object on every call with the same inputs.
  static const SceneryShape& Get(const std::string& kind, int variant, SceneryFlavour flavour);

  static SceneryFlavour FlavourOf(glm::vec3 groundColor);

  // The toon material with the game's outline that every piece uses (colours are in the mesh).
  static std::shared_ptr<engine::Material> PieceMaterial();
  // A toon material without outline for ground layers; shared per colour.
  static std::shared_ptr<engine::Material> GroundMaterial(glm::vec4 color);

  // A slab whose plan is a rounded rectangle (half sizes in X and Z, corner radius), top at y = 0.
  static std::shared_ptr<engine::Mesh> RoundedSlab(glm::vec2 halfSize, float cornerRadius, float thickness,
                                                   glm::vec4 color = glm::vec4(1));
  // A flat band around a rounded rectangle, facing +Y: `inner` colour at the rectangle's edge fading
  // to `outer` `width` units further out (a soft border when drawn alpha-blended).
  static std::shared_ptr<engine::Mesh> SoftBand(glm::vec2 halfSize, float cornerRadius, float width, glm::vec4 inner,
                                                glm::vec4 outer);
};
