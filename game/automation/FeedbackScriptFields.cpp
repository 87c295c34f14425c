#include "game/automation/FeedbackScriptFields.h"

#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/gameplay/GameTutorial.h"
#include "game/ui/FocusButtonTutorial.h"

namespace game {

void AddFeedbackScriptFields(engine::app::ScriptRunner& runner, engine::Engine& engine) {
  runner.AddDumpField("tutorial", [&engine] {
    nlohmann::json out{{"step", nullptr}, {"shown", nlohmann::json::array()}};
    for (const GameTutorial* t : engine.FindAll<GameTutorial>()) {
      if (!t->ActiveStep().empty()) out["step"] = t->ActiveStep();
      auto add = [&](const char* name, const engine::SceneObject* o) {
        if (o && o->ActiveInHierarchy()) out["shown"].push_back(name);
      };
      add("blackPanel", t->blackPanel.Get());
      add("handClick", t->handClick.Get());
      add("buyTinselBtn", t->buyTinselBtn ? &t->buyTinselBtn->GetSceneObject() : nullptr);
      add("buyGruffoBtn", t->buyGruffoBtn ? &t->buyGruffoBtn->GetSceneObject() : nullptr);
      add("tutorialDrag", t->tutorialDrag.Get());
      add("tutorialMerge", t->tutorialMerge.Get());
    }
    return out;
  });
}

}  // namespace game
