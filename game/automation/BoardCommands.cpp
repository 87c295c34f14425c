// The game's board commands: drags and draws on the player's board through the camera, and
// the wait for the result wheel.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "game/automation/ScriptCommands.h"
#include "game/automation/ScriptHelpers.h"
#include "game/battle/Champion.h"
#include "game/gameplay/GPMergeBase.h"
#include "game/merge/MergeChamp.h"
#include "game/ui/UIResult.h"

namespace game::script {
namespace {

using engine::app::ScriptArgs;
using engine::app::ScriptCommand;
using engine::app::ScriptError;
using engine::app::ScriptRunner;

void Drag(ScriptRunner& r, const ScriptArgs& a) {
  if (a.size() != 2) throw ScriptError("expected: drag FROM TO");
  SlotPixel(r.GetEngine(), a[0], "FROM");  // FROM names a slot of the player board
  const glm::vec2 to = SlotPixel(r.GetEngine(), a[1], "TO");
  MergeChamp* board = Mode(r.GetEngine())->playerBoard.Get();
  const int fromIndex = ScriptRunner::ParseInt(a[0], "FROM");
  Champion* unit = board->SlotAt(fromIndex)->Unit();
  const glm::vec2 from = UnitPixel(*board, fromIndex);
  // The press must carry FROM's unit, or the drag would test something else.
  auto& in = r.GetEngine().GetInput();
  in.QueuePointerMove(from);
  in.QueueButton(0, true);
  r.StepFrames(1);
  if (board->DraggingUnit() != unit) {
    const int carried = board->IndexOf(board->DraggingUnitFromSlot());
    throw ScriptError(board->DraggingUnit()
                          ? fmt::format("the press on slot {}'s unit carried the unit of slot {}", fromIndex, carried)
                          : fmt::format("the press on slot {}'s unit carried nothing (is something over it?)", fromIndex));
  }
  for (int i = 1; i <= kDragMoves; ++i) {
    in.QueuePointerMove(glm::mix(from, to, float(i) / kDragMoves));
    r.StepFrames(1);
  }
  in.QueueButton(0, false);
  r.StepFrames(2);
}

void Draw(ScriptRunner& r, const ScriptArgs& a) {
  const bool hold = !a.empty() && a.back() == "hold";
  if (a.size() < (hold ? 2u : 1u)) throw ScriptError("expected: draw S1 S2 ... [hold]");
  std::vector<glm::vec2> points;
  for (size_t i = 0; i < a.size() - (hold ? 1 : 0); ++i) points.push_back(SlotPixel(r.GetEngine(), a[i]));
  Stroke(r, points, !hold);
}

// Waits for a result screen, then for its spinning arrow to point at MULTIPLIER: a script
// claims a known multiplier however long the fight took.
void Wheel(ScriptRunner& r, const ScriptArgs& a) {
  if (a.empty() || a.size() > 2) throw ScriptError("expected: wheel MULTIPLIER [SECONDS]");
  const int want = ScriptRunner::ParseInt(a[0], "MULTIPLIER");
  const double limit = a.size() == 2 ? ScriptRunner::ParseNumber(a[1], "SECONDS") : 60.0;
  engine::Engine& e = r.GetEngine();
  // Bounded as wait is: a script must end.
  if (limit < 0) throw ScriptError("SECONDS must not be negative");
  if (limit / r.FrameStep() > ScriptRunner::kMaxFrames)
    throw ScriptError(fmt::format("SECONDS is out of range (at most {}), got '{}'",
                                  int(ScriptRunner::kMaxFrames * r.FrameStep()), a[1]));
  const double start = e.GetTime().realTime;
  while (e.GetTime().realTime - start < limit) {
    if (const UIResult* res = ShownResult(e); res && res->spinning && res->GetCurrentMultipler() == want) return;
    r.StepFrames(1);
  }
  throw ScriptError(fmt::format("the wheel did not point at x{} within {} seconds", want, limit));
}

const ScriptCommand kCommands[] = {
    {"drag", "drag FROM TO", "carry the unit of player slot FROM to slot TO", Drag},
    {"draw", "draw S1 S2 ... [hold]", "draw a path over slots (hold: keep the pointer down)", Draw},
    {"wheel", "wheel MULTIPLIER [SECONDS]", "step until the result wheel points at MULTIPLIER", Wheel},
};

}  // namespace

std::span<const ScriptCommand> BoardCommands() { return kCommands; }

}  // namespace game::script
