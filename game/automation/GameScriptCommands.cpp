#include "game/automation/GameScriptCommands.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/platform/Connectivity.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIQuery.h"
#include "game/battle/Champion.h"
#include "game/data/PlayerSave.h"
#include "game/automation/BonusScriptFields.h"
#include "game/automation/FeedbackScriptFields.h"
#include "game/gameplay/GPMergeBase.h"
#include "game/merge/MergeChamp.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIResult.h"

namespace game {

namespace {

using engine::app::ScriptError;
using engine::app::ScriptRunner;
using nlohmann::json;

constexpr int kDragMoves = 8;  // pointer moves between press and release, like a hand would make

GPMergeBase* Mode(engine::Engine& e) { return e.FindFirst<GPMergeBase>(true); }
UIManager* Hud(engine::Engine& e) { return e.FindFirst<UIManager>(true); }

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

// The screen point of player-board slot `index`, or a script error naming what is missing.
glm::vec2 SlotPixel(engine::Engine& e, const std::string& word) {
  const int index = ScriptRunner::ParseInt(word, "SLOT");
  GPMergeBase* mode = Mode(e);
  MergeChamp* board = mode ? mode->playerBoard.Get() : nullptr;
  if (!board) throw ScriptError("no player board in this scene");
  auto* slot = board->SlotAt(index);
  if (!slot) throw ScriptError(fmt::format("slot {} is not on the player board (0..{})", index, board->slots.size() - 1));
  engine::Camera* cam = engine::Camera::Main();
  if (!cam) throw ScriptError("no main camera to aim the pointer with");
  const glm::vec3 p = cam->WorldToScreenPoint(slot->GetTransform().Position());
  if (p.z <= 0) throw ScriptError(fmt::format("slot {} is behind the camera", index));
  return {p.x, p.y};
}

// Press at the first point, glide over the others in several moves each, release at the last
// (or keep holding).
void Stroke(ScriptRunner& r, const std::vector<glm::vec2>& points, bool release = true) {
  auto& in = r.GetEngine().GetInput();
  in.QueuePointerMove(points.front());
  in.QueueButton(0, true);
  r.StepFrames(1);
  for (size_t k = 1; k < points.size(); ++k)
    for (int i = 1; i <= kDragMoves; ++i) {
      in.QueuePointerMove(glm::mix(points[k - 1], points[k], float(i) / kDragMoves));
      r.StepFrames(1);
    }
  if (!release) return;
  in.QueueButton(0, false);
  r.StepFrames(2);
}

json BoardString(const engine::Ref<MergeChamp>& board, const std::string& fallback) {
  if (const MergeChamp* b = board.Get()) return b->SerializePositioning();
  return fallback;
}

json ResultOf(const UIResult* r) {
  return json{{"type", r->result == UIResult::ResultType::WIN ? "WIN" : "LOSE"},
              {"earned", r->EarnBase()},
              {"multiplier", r->GetCurrentMultipler()},
              {"paid", r->PaidGold()},
              {"paidMultiplier", r->PaidMultiplier()},
              {"spinning", r->spinning}};
}

}  // namespace

void AddGameScriptCommands(ScriptRunner& runner, engine::Engine& engine) {
  runner.AddCommand(
      "click",
      [](ScriptRunner& r, const std::vector<std::string>& a) {
        if (a.size() != 1) throw ScriptError("expected: click NAME");
        engine::ui::Button* b = engine::ui::UIQuery::FindButton(r.GetEngine(), a[0]);
        if (!b && ClickToggle(r.GetEngine(), a[0])) {
          r.StepFrames(1);
          return;
        }
        if (!b) throw ScriptError("no button '" + a[0] + "' is shown");
        if (!engine::ui::UIQuery::IsClickable(*b))
          throw ScriptError("button '" + a[0] + "' cannot be clicked (hidden or not interactable)");
        engine::ui::UIQuery::Click(*b);
        r.StepFrames(1);
      },
      "click NAME");
  runner.AddCommand(
      "drag",
      [](ScriptRunner& r, const std::vector<std::string>& a) {
        if (a.size() != 2) throw ScriptError("expected: drag FROM TO");
        GPMergeBase* mode = Mode(r.GetEngine());
        MergeChamp* board = mode ? mode->playerBoard.Get() : nullptr;
        const glm::vec2 from = SlotPixel(r.GetEngine(), a[0]);
        const glm::vec2 to = SlotPixel(r.GetEngine(), a[1]);
        if (!board->SlotAt(ScriptRunner::ParseInt(a[0], "FROM"))->HasUnit())
          throw ScriptError("slot " + a[0] + " holds no unit to drag");
        Stroke(r, {from, to});
      },
      "drag FROM TO");
  runner.AddCommand(
      "draw",
      [](ScriptRunner& r, const std::vector<std::string>& a) {
        const bool hold = !a.empty() && a.back() == "hold";
        if (a.size() < (hold ? 2u : 1u)) throw ScriptError("expected: draw S1 S2 ... [hold]");
        std::vector<glm::vec2> points;
        for (size_t i = 0; i < a.size() - (hold ? 1 : 0); ++i) points.push_back(SlotPixel(r.GetEngine(), a[i]));
        Stroke(r, points, !hold);
      },
      "draw S1 S2 ... [hold]");
  runner.AddCommand(
      "online",
      [](ScriptRunner& r, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) throw ScriptError("expected: online on|off");
        engine::Connectivity::SetOverride(a[0] == "on");
        r.StepFrames(1);
      },
      "online on|off");

  runner.AddDumpField("level", [] { return json(PlayerSave::CurrentGameLevel()); });
  runner.AddDumpField("bonusLevel", [] { return json(PlayerSave::CurrentBonusLevel()); });
  runner.AddDumpField("gold", [] { return json(PlayerSave::Coin()); });
  runner.AddDumpField("totalGold", [] { return json(PlayerSave::TotalCoinEarned()); });
  runner.AddDumpField("playerBoard", [&engine] {
    GPMergeBase* m = Mode(engine);
    return m ? BoardString(m->playerBoard, PlayerSave::PlayerBoard()) : json(PlayerSave::PlayerBoard());
  });
  runner.AddDumpField("enemyBoard", [&engine] {
    GPMergeBase* m = Mode(engine);
    return m ? BoardString(m->enemyBoard, "") : json("");
  });
  runner.AddDumpField("fight", [&engine] {
    json out{{"started", false}, {"ended", false}, {"won", false}, {"units", json::array()}};
    GPMergeBase* m = Mode(engine);
    if (!m) return out;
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
  runner.AddDumpField("shown", [&engine] {
    json out = json::array();
    UIManager* ui = Hud(engine);
    if (!ui) return out;
    auto add = [&](const char* name, const engine::SceneObject* o) {
      if (o && o->ActiveInHierarchy()) out.push_back(name);
    };
    add("winResult", ui->winResult ? &ui->winResult->GetSceneObject() : nullptr);
    add("loseResult", ui->loseResult ? &ui->loseResult->GetSceneObject() : nullptr);
    add("environmentPopup", ui->environmentPopup.Get());
    add("mergePanel", ui->mergePanel.Get());
    add("ratePopup", ui->ratePopup.Get());
    if (auto* g = ui->adNotAvailablePopup.Get(); g && g->alpha > 0)
      add("adNotAvailablePopup", &g->GetSceneObject());
    add("topGroup", ui->topGroup.Get());
    add("botGroup", ui->botGroup.Get());
    add("buyUnitBtnGroup", ui->buyUnitBtnGroup.Get());
    if (ui->startBtn) add("startBtn", &ui->startBtn->GetSceneObject());
    return out;
  });
  runner.AddDumpField("result", [&engine] {
    UIManager* ui = Hud(engine);
    if (ui)
      for (const auto& r : {ui->winResult, ui->loseResult})
        if (const UIResult* res = r.Get(); res && res->GetSceneObject().ActiveInHierarchy()) return ResultOf(res);
    return json(nullptr);
  });
  AddBonusScriptFields(runner, engine);
  AddFeedbackScriptFields(runner, engine);
  runner.AddDumpField("texts", [&engine] {
    json out = json::object();
    for (engine::ui::Text* t : engine.FindAll<engine::ui::Text>())
      if (engine::ui::UIQuery::IsVisible(*t)) out[t->GetSceneObject().Name()] = t->text;
    return out;
  });
}

}  // namespace game
