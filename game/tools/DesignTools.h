#pragma once
// Small design tools: the draw bonus level picker, the reports over a given database and the
// game-design hooks.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"

namespace engine {
class Engine;
namespace ui {
class Toggle;
}
}  // namespace engine
class GameDatabase;
class GPMergeDraw;
class UINumberSelect;

// Picks the bonus level and whether the drawn path shows as a line, in the bonus scene.
class DrawModeTool : public engine::Behaviour {
 public:
  Required<GPMergeDraw> gp;
  Required<UINumberSelect> levelSelect;
  Required<engine::ui::Toggle> drawLineToggle;

  // Shared by every bonus scene of the engine's run; true at start.
  static bool& IsDrawLine(engine::Engine& engine);
  void OnDrawLineChange(bool status);
  static void SelectLevel(int32_t x);

  void OnCreate() override;
  void OnStart() override;
};

// The level reports over a database it is given (levels numbered from 1).
class FindDuplicate : public engine::Behaviour {
 public:
  const GameDatabase* gameDB = nullptr;
  void LogDuplicate() const;
  void EstimatePower() const;
};

// Hooks for game-design builds; they do nothing.
class GDController : public engine::Behaviour {
 public:
  void SelectLevel(int32_t) {}
  void HackGold(int32_t) {}
};
