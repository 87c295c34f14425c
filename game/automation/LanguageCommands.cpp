// The game's language commands: switch the language as the settings panel does, and measure
// every keyed label in every language.
#include <iostream>

#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "game/automation/ScriptCommands.h"
#include "game/automation/ShapeScriptFields.h"
#include "game/data/Strings.h"

namespace game::script {
namespace {

using engine::app::ScriptArgs;
using engine::app::ScriptCommand;
using engine::app::ScriptError;
using engine::app::ScriptRunner;

// The outcome of SetLanguage decides: a refused code becomes a script error that lists the known
// ones, and no frame is run.
void Language(ScriptRunner& r, const ScriptArgs& a) {
  engine::app::NeedArgs(a, 1, "language CODE");
  if (!Strings::SetLanguage(a[0])) {
    std::string known;
    // The separator is left out before the first code, so "en" and "fr" give "en, fr".
    for (const std::string& l : Strings::Languages()) known += (known.empty() ? "" : ", ") + l;
    throw ScriptError("language '" + a[0] + "' is not one of " + known);
  }
  // One frame passes before the next command, so that command does not run in the same frame as
  // the switch.
  r.StepFrames(1);
}

// Steps no frames, since it only measures and prints.
void Fits(ScriptRunner& r, const ScriptArgs& a) {
  engine::app::NeedArgs(a, 0, "fits");
  const nlohmann::json out{{"stringFits", StringFits(engine::Engine::Current())}};
  // The indent of -1 keeps the JSON on one line, and the replace handler writes a substitute
  // character for invalid UTF-8 where the default would throw.
  r.Out() << out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
}

const ScriptCommand kCommands[] = {
    {"language", "language CODE", "show every text in that language (kept, as the settings panel does)", Language,
     ScriptCommand::Kind::Input, true},
    {"fits", "fits", "print where a text of any language runs past its label, as one JSON line", Fits,
     ScriptCommand::Kind::Passive},
};

}  // namespace

std::span<const ScriptCommand> LanguageCommands() { return kCommands; }

}  // namespace game::script
