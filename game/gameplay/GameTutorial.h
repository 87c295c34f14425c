#pragma once
// The tutorial as the battle mode sees it. This base is "no tutorial": no step is ever active, so
// the normal game runs. The tutorial component derives from it and answers for its own steps.
#include "engine/core/Behaviour.h"

class GameTutorial : public engine::Behaviour {
 public:
  // True while a tutorial step owns the board: the mode then leaves the board-full check to it.
  virtual bool CheckTutorial() { return false; }
};
