// The game's pointer command: a click on a button (or a switch) by its object name.
#include <string>

#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/ui/UIQuery.h"
#include "game/automation/FeedbackScriptFields.h"
#include "game/automation/ScriptCommands.h"

namespace game::script {
namespace {

using engine::app::ScriptArgs;
using engine::app::ScriptCommand;
using engine::app::ScriptError;
using engine::app::ScriptRunner;

// Buttons are searched first and switches only when no button is found, so a button hides a switch
// of the same name. Each failure throws before anything is pressed.
void Click(ScriptRunner& r, const ScriptArgs& a) {
  if (a.size() != 1) throw ScriptError("expected: click NAME");
  engine::ui::Button* b = engine::ui::UIQuery::FindButton(r.GetEngine(), a[0]);
  if (!b && ClickToggle(r.GetEngine(), a[0])) {
    r.StepFrames(1);
    return;
  }
  // Must stay ahead of the checks below, which dereference b.
  if (!b) throw ScriptError("no button '" + a[0] + "' is shown");
  if (!engine::ui::UIQuery::IsClickable(*b))
    throw ScriptError("button '" + a[0] + "' cannot be clicked (hidden or not interactable)");
  // Comes before the click, so an error thrown here leaves the button unpressed.
  RequireReachable(r.GetEngine(), *b, "button", a[0]);
  engine::ui::UIQuery::Click(*b);
  // The click is followed by one frame, as in the switch branch, so the next command starts in a
  // later frame.
  r.StepFrames(1);
}

const ScriptCommand kCommands[] = {
    {"click", "click NAME", "click a shown button (or flip a switch) by object name", Click,
     engine::app::ScriptCommand::Kind::Input, true},
};

}  // namespace

std::span<const ScriptCommand> PointerCommands() { return kCommands; }

}  // namespace game::script
