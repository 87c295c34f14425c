#pragma once
// A visual theme of the battlefield: its name, scenery builder and look.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/AssetRegistry.h"
#include "engine/core/ObjectTemplate.h"

class EnvironmentData : public engine::DataAsset {
 public:
  std::string environmentName;      // shown in the new-environment popup
  std::string objectTemplateName;   // template-library name of the scenery builder
  engine::ObjectTemplate objectTemplate;  // the scenery (entry 0's is also the intro road piece)
  std::string icon;                 // picture name; may be empty

  // Look, read by the scenery builder. Colours are linear RGB in [0, 1].
  glm::vec3 groundColor{0.4f, 0.6f, 0.3f};
  glm::vec3 skyColor{0.6f, 0.8f, 1.f};
  glm::vec3 lightColor{1.f, 1.f, 1.f};
  float lightIntensity = 1;          // 0..3
  std::vector<std::string> props;    // prop kinds scattered around the field ("tree", "rock", ...)
};
