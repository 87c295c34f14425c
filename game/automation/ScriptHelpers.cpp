/*
 * Turns slot numbers into screen points and plays pointer strokes through the engine's input
 * queue, stepping frames as it goes. The points are projected through the main camera at the
 * moment of the call, so they go stale once the camera or the unit moves. The point lookups raise
 * a ScriptError when something is missing, while the lookups of the mode, the HUD and the result
 * return null and leave the test to the caller.
 */
#include "game/automation/ScriptHelpers.h"

#include <fmt/format.h>

#include <optional>

#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/battle/Champion.h"
#include "game/data/ChampionData.h"
#include "game/gameplay/GPMergeBase.h"
#include "game/merge/MergeChamp.h"
#include "game/merge/MergeChampSlot.h"
#include "game/merge/MergePointer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIResult.h"

namespace game::script {

using engine::app::ScriptError;
using engine::app::ScriptRunner;

GPMergeBase* Mode(engine::Engine& e) { return e.FindFirst<GPMergeBase>(true); }
UIManager* Hud(engine::Engine& e) { return e.FindFirst<UIManager>(true); }

glm::vec2 SlotPixel(engine::Engine& e, const std::string& word, const char* what) {
  const int index = ScriptRunner::ParseInt(word, what);
  GPMergeBase* mode = Mode(e);
  MergeChamp* board = mode ? mode->playerBoard.Get() : nullptr;
  if (!board) throw ScriptError("no player board in this scene");
  auto* slot = board->SlotAt(index);
  if (!slot) throw ScriptError(fmt::format("slot {} is not on the player board (0..{})", index, board->slots.size() - 1));
  engine::Camera* cam = engine::Camera::Main();
  if (!cam) throw ScriptError("no main camera to aim the pointer with");
  const glm::vec3 p = cam->WorldToScreenPoint(slot->GetTransform().Position());
  if (p.z <= 0) throw ScriptError(fmt::format("slot {} is behind the camera", index));
  // Only depth has been checked, so the point may still lie outside the screen.
  return {p.x, p.y};
}

glm::vec2 UnitPixel(MergeChamp& board, int index) {
  // A bad index or a slot of another type gives null here and ends in the same error as an empty
  // slot.
  MergeChampSlot* slot = dynamic_cast<MergeChampSlot*>(board.SlotAt(index));
  Champion* unit = slot ? slot->Unit() : nullptr;
  engine::Camera* cam = engine::Camera::Main();
  if (!unit || !cam) throw ScriptError(fmt::format("slot {} holds no unit to drag", index));
  const float scale = unit->soData && unit->soData->modelScale > 0 ? unit->soData->modelScale : 1.f;
  // With no pick height set and a model scale of 2, the figure counts as 1.45 * 2 = 2.9 units
  // tall.
  const float height = (slot->pickSize.y > 0 ? slot->pickSize.y : 1.45f) * scale;
  const glm::vec3 feet = unit->GetTransform().Position();
  std::optional<glm::vec2> fallback;
  // Starts near the middle and then tries lower and higher points in turn. For a figure 2 units
  // tall the first point is 1.1 above the feet.
  for (float t : {0.55f, 0.4f, 0.7f, 0.25f, 0.85f, 0.1f}) {
    const glm::vec3 p = cam->WorldToScreenPoint(feet + glm::vec3(0, height * t, 0));
    if (p.z <= 0) continue;
    const glm::vec2 px(p.x, p.y);
    // The first point in front of the camera is kept in case no ray picks the slot.
    if (!fallback) fallback = px;
    engine::SceneObject* hit = MergePointer::Current().Raycast(cam->ScreenPointToRay(px), board.mergeSlotLayer);
    if (hit && hit->GetComponent<MergeChampSlot>() == slot) return px;
  }
  if (!fallback) throw ScriptError(fmt::format("the unit of slot {} is behind the camera", index));
  return *fallback;
}

// Points must not be empty, because front() is read at once. Each segment takes kDragMoves frames,
// so three points with a release take 1 + 16 + 2 = 19 frames.
void Stroke(ScriptRunner& r, const std::vector<glm::vec2>& points, bool release) {
  auto& in = r.GetEngine().GetInput();
  // The move is queued ahead of the press so that the press lands on the first point.
  in.QueuePointerMove(points.front());
  in.QueueButton(0, true);
  r.StepFrames(1);
  for (size_t k = 1; k < points.size(); ++k)
    for (int i = 1; i <= kDragMoves; ++i) {
      // Counting from 1 to kDragMoves makes the last move land exactly on the point: from x = 0 to
      // 80 the moves are 10, 20, up to 80.
      in.QueuePointerMove(glm::mix(points[k - 1], points[k], float(i) / kDragMoves));
      r.StepFrames(1);
    }
  // The button stays down after this return, so a later step has to release it.
  if (!release) return;
  in.QueueButton(0, false);
  r.StepFrames(2);
}

// The win screen is tested first and is returned if both are active.
UIResult* ShownResult(engine::Engine& e) {
  if (UIManager* ui = Hud(e))
    for (const auto& r : {ui->winResult, ui->loseResult})
      if (UIResult* res = r.Get(); res && res->GetSceneObject().ActiveInHierarchy()) return res;
  return nullptr;
}

}  // namespace game::script
