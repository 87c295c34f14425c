// The game's scene command: views of the field from other sides.
#include <string>

#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "game/automation/ScriptCommands.h"

namespace game::script {
namespace {

using engine::app::ScriptArgs;
using engine::app::ScriptCommand;
using engine::app::ScriptError;
using engine::app::ScriptRunner;

// About the vertical line through the field's centre, so views from other sides can be checked.
void Orbit(ScriptRunner& r, const ScriptArgs& a) {
  if (a.size() != 1) throw ScriptError("expected: orbit DEGREES");
  float deg = 0;
  try {
    size_t used = 0;
    deg = std::stof(a[0], &used);
    if (used != a[0].size()) throw std::invalid_argument(a[0]);
  } catch (const std::exception&) {
    throw ScriptError("DEGREES must be a number, found '" + a[0] + "'");
  }
  engine::Camera* cam = engine::Camera::Main();
  if (!cam) throw ScriptError("there is no camera to orbit");
  const glm::quat turn = engine::math::Euler(0, deg, 0);
  engine::Transform& t = cam->GetTransform();
  t.SetPositionAndRotation(turn * t.Position(), turn * t.Rotation());
  r.StepFrames(1);
}

const ScriptCommand kCommands[] = {
    {"orbit", "orbit DEGREES", "turn the main camera about the field's vertical centre line", Orbit,
     ScriptCommand::Kind::Input, true},
};

}  // namespace

std::span<const ScriptCommand> SceneCommands() { return kCommands; }

}  // namespace game::script
