/*
 * Registers the game's command tables and a set of named dump fields with a ScriptRunner; each
 * field here is a lambda that reads live state and returns JSON. The lambdas look their scene
 * objects up anew at each call and keep none of them, so a dump follows scene changes. When an
 * object is absent they give null, an empty value or a default instead of failing. Lambdas that
 * need the engine hold it by reference, so it must outlive the runner's use of these fields.
 */
#include "game/automation/GameScriptCommands.h"

#include <string>

#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIQuery.h"
#include "game/automation/BonusScriptFields.h"
#include "game/automation/FeedbackScriptFields.h"
#include "game/automation/ShapeScriptFields.h"
#include "game/automation/ScriptCommands.h"
#include "game/automation/ScriptHelpers.h"
#include "game/battle/Champion.h"
#include "game/data/PlayerSave.h"
#include "game/gameplay/GPMergeBase.h"
#include "game/intro/MNG_IntroRun.h"
#include "game/merge/MergeChamp.h"
#include "game/pad/PadCursor.h"
#include "game/pad/PadPrompts.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIResult.h"

namespace game {

namespace {

using engine::app::ScriptRunner;
using nlohmann::json;
using script::Hud;
using script::Mode;
using script::ShownResult;

// The words go into the dump as they are, so scripts that compare them depend on the spelling. A
// value outside the five cases leaves the switch and reads "?".
const char* StateName(Champion::State s) {
  switch (s) {
    case Champion::State::DISABLE: return "DISABLE";
    case Champion::State::IDLE: return "IDLE";
    case Champion::State::SEEKING: return "SEEKING";
    case Champion::State::ATTACKING: return "ATTACKING";
    case Champion::State::DEAD: return "DEAD";
  }
  return "?";
}

// A live board is serialized as it stands now; the fallback is used only when the reference gives
// no object.
json BoardString(const engine::Ref<MergeChamp>& board, const std::string& fallback) {
  if (const MergeChamp* b = board.Get()) return b->SerializePositioning();
  return fallback;
}

// Reads through r without a test, so the caller must rule out null first. Each result other than
// WIN is reported as LOSE.
json ResultOf(const UIResult* r) {
  return json{{"type", r->result == UIResult::ResultType::WIN ? "WIN" : "LOSE"},
              {"earned", r->EarnBase()},
              {"multiplier", r->GetCurrentMultipler()},
              {"paid", r->PaidGold()},
              {"paidMultiplier", r->PaidMultiplier()},
              {"spinning", r->spinning}};
}

// Screen positions of a board's slots, null for a slot off the screen (or with no camera).
json SlotPixels(const MergeChamp* board) {
  // One entry is pushed for each slot, even an empty one, so a position in the array is also the
  // slot's index. Without a board the array stays empty, which differs from a list of nulls.
  json out = json::array();
  engine::Camera* cam = engine::Camera::Main();
  if (!board) return out;
  const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
  for (auto& s : board->slots) {
    json at = nullptr;
    if (s && cam) {
      const glm::vec3 p = cam->WorldToScreenPoint(s->GetTransform().Position());
      // A point behind the camera can still project to x and y within the screen, so depth is
      // tested too. The edges count as inside: on a screen 1080 wide, x = 1080 is kept and 1081
      // becomes null.
      if (p.z > 0 && p.x >= 0 && p.x <= w && p.y >= 0 && p.y <= h) at = json::array({p.x, p.y});
    }
    out.push_back(at);
  }
  return out;
}

}  // namespace

void AddGameScriptCommands(ScriptRunner& runner, engine::Engine& engine) {
  // Each table is a span, so the loop variable copies a view and not the entries.
  for (auto table : {script::PointerCommands(), script::BoardCommands(), script::SceneCommands(),
                     script::LanguageCommands()})
    runner.AddCommands(table);

  // The intro run while its scene is loaded; null otherwise. mainScene: "loading" until the
  // main scene is active underneath, "hidden" until the reveal, then "shown".
  runner.AddDumpField("intro", [&engine]() -> json {
    MNG_IntroRun* mng = engine.FindFirst<MNG_IntroRun>(true);
    if (!mng) return nullptr;
    PlayerRunner* p = mng->player.Get();
    // The position comes from the copy-movement object when the player has one, and from the
    // player's own transform otherwise.
    const engine::Transform* body = p && p->GetCopyMovement() ? &p->GetCopyMovement()->GetTransform() : nullptr;
    if (!body && p) body = &p->GetTransform();
    // Without a player, slapped and runnerX read 0, so a 0 does not prove that a player is there.
    return json{{"running", mng->IsRunning()},
                {"slapped", p ? p->SlapCount() : 0},
                {"runnerX", body ? body->Position().x : 0.f},
                {"mainScene", !mng->IsMainSceneActive() ? "loading" : mng->HasArrived() ? "shown" : "hidden"}};
  });
  // These four read PlayerSave through static calls, so they need no scene object and answer in
  // any scene.
  runner.AddDumpField("level", [] { return json(PlayerSave::CurrentGameLevel()); });
  runner.AddDumpField("bonusLevel", [] { return json(PlayerSave::CurrentBonusLevel()); });
  runner.AddDumpField("gold", [] { return json(PlayerSave::Coin()); });
  runner.AddDumpField("totalGold", [] { return json(PlayerSave::TotalCoinEarned()); });
  runner.AddDumpField("playerBoard", [&engine] {
    GPMergeBase* m = Mode(engine);
    // With no mode running the saved layout is reported directly. With a mode whose board is gone,
    // BoardString falls back to that same layout.
    return m ? BoardString(m->playerBoard, PlayerSave::PlayerBoard()) : json(PlayerSave::PlayerBoard());
  });
  runner.AddDumpField("enemyBoard", [&engine] {
    GPMergeBase* m = Mode(engine);
    // The enemy board has no saved layout to fall back on, so a missing mode and a missing board
    // both read as an empty string.
    return m ? BoardString(m->enemyBoard, "") : json("");
  });
  runner.AddDumpField("fight", [&engine] {
    // This is the whole answer when no mode is found. The keys enemyHP and damageDealt are added
    // only further down, so a reader must allow for their absence.
    json out{{"started", false}, {"ended", false}, {"won", false}, {"units", json::array()}};
    GPMergeBase* m = Mode(engine);
    if (!m) return out;
    // FightEnded is joined in so that started stays true once the fight is over, whatever the
    // other flag says by then.
    out["started"] = m->IsGameStared() || m->FightEnded();
    out["ended"] = m->FightEnded();
    out["won"] = m->PlayerWon();
    out["enemyHP"] = m->TotalEnemyHP();
    out["damageDealt"] = m->DamageDealt();
    // Every unit of the fight, the fallen too, while their objects live.
    for (const auto& boardRef : {m->playerBoard, m->enemyBoard})
      if (const MergeChamp* b = boardRef.Get())
        for (auto& s : b->slots)
          if (s)
            if (const Champion* c = s->Unit())
              out["units"].push_back(json{{"name", c->GetSceneObject().Name()},
                                          {"team", b == m->playerBoard.Get() ? 0 : 1},
                                          {"state", StateName(c->state)},
                                          {"hp", c->currHP}});
    return out;
  });
  // The game pad's cursor: where it stands, whether it carries a unit and leads, the key hints.
  runner.AddDumpField("pad", [&engine] {
    // The defaults stand when the scene has no cursor or no prompts. The two are looked up apart,
    // so hints can be true while there is no cursor.
    json out{{"leading", false}, {"cursor", ""}, {"carrying", false}, {"hints", false}};
    if (PadCursor* c = engine.FindFirst<PadCursor>()) {
      out["leading"] = c->Leading();
      out["cursor"] = c->TargetName();
      out["carrying"] = c->Carrying();
    }
    if (PadPrompts* p = engine.FindFirst<PadPrompts>()) out["hints"] = p->Shown();
    return out;
  });
  runner.AddDumpField("shown", [&engine] {
    json out = json::array();
    UIManager* ui = Hud(engine);
    if (!ui) return out;
    // Takes null as "not shown". The test covers the parents too, so a panel that is switched on
    // under a hidden parent is left out.
    auto add = [&](const char* name, const engine::SceneObject* o) {
      if (o && o->ActiveInHierarchy()) out.push_back(name);
    };
    // The reference is tested here because GetSceneObject would be called on it before add could
    // check for null.
    add("winResult", ui->winResult ? &ui->winResult->GetSceneObject() : nullptr);
    add("loseResult", ui->loseResult ? &ui->loseResult->GetSceneObject() : nullptr);
    add("environmentPopup", ui->environmentPopup.Get());
    add("mergePanel", ui->mergePanel.Get());
    add("ratePopup", ui->ratePopup.Get());
    // This popup can be active and still fully transparent, so its alpha must be above 0 before it
    // counts as shown.
    if (auto* g = ui->adNotAvailablePopup.Get(); g && g->alpha > 0)
      add("adNotAvailablePopup", &g->GetSceneObject());
    add("topGroup", ui->topGroup.Get());
    add("botGroup", ui->botGroup.Get());
    add("buyUnitBtnGroup", ui->buyUnitBtnGroup.Get());
    if (ui->startBtn) add("startBtn", &ui->startBtn->GetSceneObject());
    return out;
  });
  runner.AddDumpField("result", [&engine] {
    // The null test has to come before ResultOf, which dereferences its argument.
    const UIResult* res = ShownResult(engine);
    return res ? ResultOf(res) : json(nullptr);
  });
  AddBonusScriptFields(runner, engine);
  runner.AddDumpField("screen", [] { return json::array({engine::Screen::Width(), engine::Screen::Height()}); });
  // After the bonus fields: the bonus scene keeps its own form of `slots`.
  runner.AddDumpField("slots", [&engine] {
    // A non-null answer from the bonus scene wins. Otherwise the two boards are reported, and with
    // no mode both lists are empty rather than null.
    if (json bonus = BonusSlots(engine); !bonus.is_null()) return bonus;
    GPMergeBase* m = Mode(engine);
    return json{{"player", SlotPixels(m ? m->playerBoard.Get() : nullptr)},
                {"enemy", SlotPixels(m ? m->enemyBoard.Get() : nullptr)}};
  });
  runner.AddDumpField("buttons", [&engine] {
    // Keyed by object name, so of two clickable buttons with the same name only the one visited
    // last remains.
    json out = json::object();
    for (engine::ui::Button* b : engine.FindAll<engine::ui::Button>())
      if (engine::ui::UIQuery::IsClickable(*b))
        if (auto* rt = b->GetSceneObject().GetComponent<engine::ui::RectTransform>()) {
          // The four numbers are x, y, width and height in screen pixels.
          const glm::vec4 r = rt->ScreenRect();
          out[b->GetSceneObject().Name()] = json::array({r.x, r.y, r.z, r.w});
        }
    return out;
  });
  AddFeedbackScriptFields(runner, engine);
  AddShapeScriptFields(runner, engine);
  runner.AddDumpField("texts", [&engine] {
    // Names are keys here as well: a later visible text replaces an earlier one of the same name.
    json out = json::object();
    for (engine::ui::Text* t : engine.FindAll<engine::ui::Text>())
      if (engine::ui::UIQuery::IsVisible(*t)) out[t->GetSceneObject().Name()] = t->text;
    return out;
  });
}

}  // namespace game
