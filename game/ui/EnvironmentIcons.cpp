#include "game/ui/EnvironmentIcons.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Image.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "game/data/EnvironmentData.h"
#include "game/framework/EngineOwned.h"

namespace {
using SpritePtr = std::shared_ptr<engine::ui::Sprite>;

// Far from both fields, so the thumbnail sees nothing but its own scenery.
constexpr glm::vec3 kStudio{4000, 0, 0};
constexpr float kRing = 7;  // pixels of the dark ring around the picture
const glm::vec3 kInk{0.12f, 0.1f, 0.22f};

// The engine's pictures by environment and size.
std::map<std::string, SpritePtr>& Cache() {
  struct Pictures {};
  return PerEngine<Pictures, std::map<std::string, SpritePtr>>();
}

engine::RenderSystem* Renderer() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  auto* rs = e ? e->FindSystem<engine::RenderSystem>() : nullptr;
  return rs && rs->HasContext() ? rs : nullptr;
}

glm::u8vec4 Byte(glm::vec3 c, float a) { return glm::u8vec4(glm::clamp(glm::vec4(c, a), 0.f, 1.f) * 255.f + 0.5f); }

// Cuts `img` to a disc with a dark ring, anti-aliased over a pixel.
void Round(engine::Image& img) {
  const float n = float(img.Width()), r = n * 0.5f - 1;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) {
      const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(n * 0.5f)) - r;  // < 0 inside
      const glm::vec4 c = glm::vec4(img.Get(x, y)) / 255.f;
      const float ring = std::clamp(d + kRing + 0.5f, 0.f, 1.f);
      const glm::vec3 rgb = glm::mix(glm::vec3(c), kInk, ring);
      img.Set(x, y, Byte(rgb, std::clamp(0.5f - d, 0.f, 1.f)));
    }
  img.Touch();
}

SpritePtr Render(engine::RenderSystem& rs, const EnvironmentData& env) {
  engine::Engine& e = engine::Engine::Current();
  // The scenery applies its sky and light to the scene as it is built: keep and restore them.
  engine::Camera* main = engine::Camera::Main();
  engine::Light* light = engine::Light::Main();
  const glm::vec4 sky = main ? main->clearColor : glm::vec4(0);
  const glm::vec4 lightColor = light ? light->color : glm::vec4(0), ambient = light ? light->ambient : glm::vec4(0);
  const float intensity = light ? light->intensity : 0;
  engine::SceneObject* scenery = e.Instantiate(env.objectTemplate, kStudio, glm::quat(1, 0, 0, 0));
  if (!scenery) return nullptr;
  e.DeliverHooksNow(*scenery);
  auto* camObj = e.CreateObject("EnvironmentIconCamera");
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->fieldOfView = 50;
  cam->clearColor = glm::vec4(env.skyColor, 1);
  cam->targetSize = glm::ivec2(EnvironmentIcons::kSize);
  // High over the field, looking across its far half to the scenery beyond.
  camObj->GetTransform().SetPosition(kStudio + glm::vec3(0, 14, -7));
  camObj->GetTransform().LookAt(kStudio + glm::vec3(0, 0, 7));
  e.DeliverHooksNow(*camObj);
  auto img = std::make_shared<engine::Image>();
  std::string error;
  const bool ok = rs.RenderToImage(cam, glm::ivec2(EnvironmentIcons::kSize), *img, false, &error);
  e.DestroyImmediate(camObj);
  e.DestroyImmediate(scenery);
  if (main) main->clearColor = sky;
  if (light) {
    light->color = lightColor;
    light->ambient = ambient;
    light->intensity = intensity;
  }
  if (!ok) {
    engine::Log::Warning("environment icon of " + env.environmentName + ": " + error);
    return nullptr;
  }
  Round(*img);
  return engine::ui::Sprite::FromImage(img);
}
}  // namespace

SpritePtr EnvironmentIcons::Badge(const EnvironmentData& env) {
  const int n = kSize;
  auto img = std::make_shared<engine::Image>(n, n);
  const glm::vec3 field = glm::min(env.groundColor * 1.15f + glm::vec3(0.05f), glm::vec3(1));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const glm::vec2 p(float(x) + 0.5f - n * 0.5f, n * 0.5f - float(y) - 0.5f);  // y up, from the centre
      // Sky above a horizon, ground below with the lighter field in its middle.
      glm::vec3 c = p.y > n * 0.12f ? env.skyColor : env.groundColor;
      const glm::vec2 q = glm::abs(p - glm::vec2(0, -n * 0.14f)) - glm::vec2(n * 0.22f, n * 0.16f);
      if (std::max(q.x, q.y) < 0) c = field;
      img->Set(x, y, Byte(c, 1));
    }
  Round(*img);
  return engine::ui::Sprite::FromImage(img);
}

SpritePtr EnvironmentIcons::Get(const EnvironmentData& env) {
  engine::RenderSystem* rs = env.objectTemplate ? Renderer() : nullptr;
  const std::string key = env.environmentName + (rs ? "#3d" : "#2d");
  auto it = Cache().find(key);
  if (it != Cache().end()) return it->second;
  SpritePtr sprite = rs ? Render(*rs, env) : nullptr;
  if (!sprite) sprite = Badge(env);
  Cache()[key] = sprite;
  return sprite;
}

void EnvironmentIcons::Clear() { Cache().clear(); }
