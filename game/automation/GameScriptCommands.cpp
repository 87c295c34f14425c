#include "game/automation/GameScriptCommands.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/platform/Connectivity.h"
#include "engine/core/Screen.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIQuery.h"
#include "game/battle/Champion.h"
#include "game/data/ChampionData.h"
#include "game/data/PlayerSave.h"
#include "game/automation/BonusScriptFields.h"
#include "game/automation/FeedbackScriptFields.h"
#include "game/automation/ShapeScriptFields.h"
#include "game/gameplay/GPMergeBase.h"
#include "game/intro/MNG_IntroRun.h"
#include "game/merge/MergeChamp.h"
#include "game/merge/MergeChampSlot.h"
#include "game/merge/MergePointer.h"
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
glm::vec2 SlotPixel(engine::Engine& e, const std::string& word, const char* what = "SLOT") {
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
  return {p.x, p.y};
}

// Where the unit of player-board slot `index` is seen: the first point up its figure whose
// camera ray picks that same slot (a unit in front may hide part of it), or its middle.
glm::vec2 UnitPixel(MergeChamp& board, int index) {
  MergeChampSlot* slot = dynamic_cast<MergeChampSlot*>(board.SlotAt(index));
  Champion* unit = slot ? slot->Unit() : nullptr;
  engine::Camera* cam = engine::Camera::Main();
  if (!unit || !cam) throw ScriptError(fmt::format("slot {} holds no unit to drag", index));
  const float scale = unit->soData && unit->soData->modelScale > 0 ? unit->soData->modelScale : 1.f;
  const float height = (slot->pickSize.y > 0 ? slot->pickSize.y : 1.45f) * scale;
  const glm::vec3 feet = unit->GetTransform().Position();
  std::optional<glm::vec2> fallback;
  for (float t : {0.55f, 0.4f, 0.7f, 0.25f, 0.85f, 0.1f}) {
    const glm::vec3 p = cam->WorldToScreenPoint(feet + glm::vec3(0, height * t, 0));
    if (p.z <= 0) continue;
    const glm::vec2 px(p.x, p.y);
    if (!fallback) fallback = px;
    engine::SceneObject* hit = MergePointer::Current().Raycast(cam->ScreenPointToRay(px), board.mergeSlotLayer);
    if (hit && hit->GetComponent<MergeChampSlot>() == slot) return px;
  }
  if (!fallback) throw ScriptError(fmt::format("the unit of slot {} is behind the camera", index));
  return *fallback;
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

// The result screen on show, if any.
UIResult* ShownResult(engine::Engine& e) {
  if (UIManager* ui = Hud(e))
    for (const auto& r : {ui->winResult, ui->loseResult})
      if (UIResult* res = r.Get(); res && res->GetSceneObject().ActiveInHierarchy()) return res;
  return nullptr;
}

// Screen positions of a board's slots, null for a slot off the screen (or with no camera).
json SlotPixels(const MergeChamp* board) {
  json out = json::array();
  engine::Camera* cam = engine::Camera::Main();
  if (!board) return out;
  const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
  for (auto& s : board->slots) {
    json at = nullptr;
    if (s && cam) {
      const glm::vec3 p = cam->WorldToScreenPoint(s->GetTransform().Position());
      if (p.z > 0 && p.x >= 0 && p.x <= w && p.y >= 0 && p.y <= h) at = json::array({p.x, p.y});
    }
    out.push_back(at);
  }
  return out;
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
        RequireReachable(r.GetEngine(), *b, "button", a[0]);
        engine::ui::UIQuery::Click(*b);
        r.StepFrames(1);
      },
      "click NAME");
  runner.AddCommand(
      "drag",
      [](ScriptRunner& r, const std::vector<std::string>& a) {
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
                                : fmt::format("the press on slot {}'s unit carried nothing (is something over it?)",
                                              fromIndex));
        }
        for (int i = 1; i <= kDragMoves; ++i) {
          in.QueuePointerMove(glm::mix(from, to, float(i) / kDragMoves));
          r.StepFrames(1);
        }
        in.QueueButton(0, false);
        r.StepFrames(2);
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
  // Waits for a result screen, then for its spinning arrow to point at MULTIPLIER: a script
  // claims a known multiplier however long the fight took.
  runner.AddCommand(
      "wheel",
      [](ScriptRunner& r, const std::vector<std::string>& a) {
        if (a.empty() || a.size() > 2) throw ScriptError("expected: wheel MULTIPLIER [SECONDS]");
        const int want = ScriptRunner::ParseInt(a[0], "MULTIPLIER");
        const double limit = a.size() == 2 ? ScriptRunner::ParseNumber(a[1], "SECONDS") : 60.0;
        engine::Engine& e = r.GetEngine();
        const double start = e.GetTime().realTime;
        while (e.GetTime().realTime - start < limit) {
          if (const UIResult* res = ShownResult(e); res && res->spinning && res->GetCurrentMultipler() == want) return;
          r.StepFrames(1);
        }
        throw ScriptError(fmt::format("the wheel did not point at x{} within {} seconds", want, limit));
      },
      "wheel MULTIPLIER [SECONDS]");
  runner.AddCommand(
      "orbit",
      [](ScriptRunner& r, const std::vector<std::string>& a) {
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
        // About the vertical line through the field's centre, so views from other sides can be checked.
        const glm::quat turn = engine::math::Euler(0, deg, 0);
        engine::Transform& t = cam->GetTransform();
        t.SetPositionAndRotation(turn * t.Position(), turn * t.Rotation());
        r.StepFrames(1);
      },
      "orbit DEGREES");
  runner.AddCommand(
      "online",
      [](ScriptRunner& r, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) throw ScriptError("expected: online on|off");
        engine::Connectivity::SetOverride(a[0] == "on");
        r.StepFrames(1);
      },
      "online on|off");

  // The intro run while its scene is loaded; null otherwise. mainScene: "loading" until the
  // main scene is active underneath, "hidden" until the reveal, then "shown".
  runner.AddDumpField("intro", [&engine]() -> json {
    MNG_IntroRun* mng = engine.FindFirst<MNG_IntroRun>(true);
    if (!mng) return nullptr;
    PlayerRunner* p = mng->player.Get();
    const engine::Transform* body = p && p->GetCopyMovement() ? &p->GetCopyMovement()->GetTransform() : nullptr;
    if (!body && p) body = &p->GetTransform();
    return json{{"running", mng->IsRunning()},
                {"slapped", p ? p->SlapCount() : 0},
                {"runnerX", body ? body->Position().x : 0.f},
                {"mainScene", !mng->IsMainSceneActive() ? "loading" : mng->HasArrived() ? "shown" : "hidden"}};
  });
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
    const UIResult* res = ShownResult(engine);
    return res ? ResultOf(res) : json(nullptr);
  });
  AddBonusScriptFields(runner, engine);
  runner.AddDumpField("screen", [] { return json::array({engine::Screen::Width(), engine::Screen::Height()}); });
  // After the bonus fields: the bonus scene keeps its own form of `slots`.
  runner.AddDumpField("slots", [&engine] {
    if (json bonus = BonusSlots(engine); !bonus.is_null()) return bonus;
    GPMergeBase* m = Mode(engine);
    return json{{"player", SlotPixels(m ? m->playerBoard.Get() : nullptr)},
                {"enemy", SlotPixels(m ? m->enemyBoard.Get() : nullptr)}};
  });
  runner.AddDumpField("buttons", [&engine] {
    json out = json::object();
    for (engine::ui::Button* b : engine.FindAll<engine::ui::Button>())
      if (engine::ui::UIQuery::IsClickable(*b))
        if (auto* rt = b->GetSceneObject().GetComponent<engine::ui::RectTransform>()) {
          const glm::vec4 r = rt->ScreenRect();
          out[b->GetSceneObject().Name()] = json::array({r.x, r.y, r.z, r.w});
        }
    return out;
  });
  AddFeedbackScriptFields(runner, engine);
  AddShapeScriptFields(runner, engine);
  runner.AddDumpField("texts", [&engine] {
    json out = json::object();
    for (engine::ui::Text* t : engine.FindAll<engine::ui::Text>())
      if (engine::ui::UIQuery::IsVisible(*t)) out[t->GetSceneObject().Name()] = t->text;
    return out;
  });
}

}  // namespace game
