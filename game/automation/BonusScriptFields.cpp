/*
 * Adds four bonus fields to a script runner's dump, each a callback that reads the game when it is
 * called and not when it is registered. Two report on the draw board, one on the saved state of
 * the bonus levels, and the last hands over to the public slot function, which can also be called
 * by itself. The callbacks keep a reference to the engine, so the engine must outlive their use.
 */
#include "game/automation/BonusScriptFields.h"

#include <nlohmann/json.hpp>

#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/data/GameDatabase.h"
#include "game/data/PlayerSave.h"
#include "game/gameplay/GPMergeDraw.h"
#include "game/merge/MergeChamp.h"
#include "game/merge/MergeDraw.h"

namespace game {

namespace {
using nlohmann::json;

const char* StateName(LevelBonusState s) {
  switch (s) {
    case LevelBonusState::Lock: return "Lock";
    case LevelBonusState::UnlockByAds: return "UnlockByAds";
    case LevelBonusState::Play: return "Play";
  }
  return "?";
}

// A missing board gives an empty array. Null slots are left out, so an entry's place can differ
// from its slot number: with slot 1 null, the second entry has index 2. Look slots up by "index".
json SlotList(const MergeChamp* board) {
  json out = json::array();
  if (!board) return out;
  engine::Camera* cam = engine::Camera::Main();
  for (size_t i = 0; i < board->slots.size(); ++i) {
    const auto* s = board->slots[i].Get();
    if (!s) continue;
    const glm::vec3 p = s->GetTransform().Position();
    json slot{{"index", i}, {"pos", {p.x, p.y, p.z}}, {"unit", nullptr}, {"level", 0}};
    if (const Champion* u = s->Unit()) {
      slot["unit"] = u->soData ? json(u->soData->unique_name) : json(u->GetSceneObject().Name());
      slot["level"] = u->Level();
    }
    // Without a main camera the "screen" key is absent, not null.
    if (cam) {
      const glm::vec3 px = cam->WorldToScreenPoint(p);
      slot["screen"] = {px.x, px.y};
    }
    out.push_back(slot);
  }
  return out;
}
}  // namespace

void AddBonusScriptFields(engine::app::ScriptRunner& runner, engine::Engine& engine) {
  // Looked up again on each call, so no pointer is kept across a scene change.
  auto mode = [&engine] { return engine.FindFirst<GPMergeDraw>(true); };
  runner.AddDumpField("bonus", [] {
    json states = json::array();
    const GameDatabase* db = GameDatabase::Instance();
    const size_t n = db ? db->mapBonusData.size() : 0;
    for (size_t i = 0; i < n; ++i) states.push_back(StateName(PlayerSave::GetLevelBonusState(static_cast<int32_t>(i))));
    return json{{"current", PlayerSave::CurrentBonusLevel()}, {"states", states}};
  });
  runner.AddDumpField("drawChain", [mode] {
    const GPMergeDraw* m = mode();
    const MergeDraw* d = m ? m->DrawBoard() : nullptr;
    return d ? json(d->ChainIndices()) : json::array();
  });
  runner.AddDumpField("neighbors", [mode] {
    json out = json::array();
    const GPMergeDraw* m = mode();
    const MergeDraw* d = m ? m->DrawBoard() : nullptr;
    if (!d) return out;
    // One list per slot, empty for a null slot, so the outer position stays the slot index.
    for (size_t i = 0; i < d->slots.size(); ++i) {
      json list = json::array();
      for (size_t j = 0; j < d->slots.size(); ++j)
        if (i != j && d->slots[i] && d->slots[j] && d->IsNeighborSlot(*d->slots[i], *d->slots[j])) list.push_back(j);
      out.push_back(list);
    }
    return out;
  });
  runner.AddDumpField("slots", [&engine] { return BonusSlots(engine); });
}

nlohmann::json BonusSlots(engine::Engine& engine) {
  const GPMergeDraw* m = engine.FindFirst<GPMergeDraw>(true);
  if (!m) return json(nullptr);
  return json{{"player", SlotList(m->playerBoard.Get())}, {"enemy", SlotList(m->enemyBoard.Get())}};
}

}  // namespace game
