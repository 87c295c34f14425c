/*
 * Connects the bonus level picker and the line toggle to the running game, and logs level reports
 * for a given database. The line choice is kept per engine, not in the tool, so it outlasts a
 * scene; OnDrawLineChange stores it and passes it to the board when there is one. Picking a level
 * saves it as the current bonus level and then replays.
 */
#include "game/tools/DesignTools.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"
#include "game/data/GameDatabase.h"
#include "game/data/PlayerSave.h"
#include "game/framework/EngineOwned.h"
#include "game/gameplay/GPExecutor.h"
#include "game/gameplay/GPMergeDraw.h"
#include "game/merge/MergeDraw.h"
#include "game/tools/LevelReports.h"
#include "game/tools/UINumberSelect.h"

namespace {
struct DrawLineTag {};
struct DrawLineState {
  bool on = true;
};
int32_t BonusCount() {
  const GameDatabase* db = GameDatabase::Instance();
  return db ? static_cast<int32_t>(db->mapBonusData.size()) : 0;
}
}  // namespace

bool& DrawModeTool::IsDrawLine(engine::Engine& engine) { return PerEngine<DrawLineTag, DrawLineState>(engine).on; }

void DrawModeTool::OnCreate() {
  if (auto* s = levelSelect.Need(*this, "levelSelect")) {
    s->ChangeNumber(PlayerSave::CurrentBonusLevel());
    s->onSelectNumber.Add([](int32_t x) { SelectLevel(x); });
  }
  if (auto* t = drawLineToggle.Need(*this, "drawLineToggle")) {
    t->SetIsOn(IsDrawLine(engine::Engine::Current()), false);
    t->onValueChanged.Add([this](bool on) { OnDrawLineChange(on); });
  }
}

void DrawModeTool::OnStart() {
  if (auto* s = levelSelect.Need(*this, "levelSelect")) s->maxIndex = BonusCount();
  // Applied a frame later because OnDrawLineChange passes over a board that is still missing, and
  // the stored choice would then not reach it.
  StartRoutine([](DrawModeTool* self) -> engine::Routine {
    co_await engine::NextFrame();
    self->OnDrawLineChange(IsDrawLine(engine::Engine::Current()));
  }(this));
}

void DrawModeTool::OnDrawLineChange(bool status) {
  IsDrawLine(engine::Engine::Current()) = status;
  if (GPMergeDraw* mode = gp.Need(*this, "gp"))
    if (MergeDraw* board = mode->DrawBoard()) board->isDrawLine = status;
}

void DrawModeTool::SelectLevel(int32_t x) {
  const int32_t n = BonusCount();
  if (n <= 0) return;
  // Wraps around, so with 5 bonus levels 5 picks level 0 and 7 picks level 2. The check above also
  // keeps this from dividing by zero.
  PlayerSave::SetCurrentBonusLevel(x % n);
  if (auto* ex = GPExecutor::Instance()) ex->Replay();
}

void FindDuplicate::LogDuplicate() const {
  if (!gameDB) return;
  for (const std::string& line : levelreports::DuplicateReport(gameDB->glds)) engine::Log::Info(line);
}

void FindDuplicate::EstimatePower() const {
  if (!gameDB) return;
  for (size_t i = 0; i < gameDB->glds.size(); ++i)
    engine::Log::Info(levelreports::DescribePower(static_cast<int>(i) + 1, levelreports::EstimatePower(gameDB->glds[i])));
}
