#pragma once
// Base of every game mode: the hooks the executor calls over one level's life.
#include "engine/core/Behaviour.h"

class GLDBase;

class GPBase : public engine::Behaviour {
 public:
  bool IsGameStared() const { return isGameStarted; }
  void LoadGPData(GLDBase* dat) { gld = dat; }

  // In slot order.
  virtual void OnInitializationGame() {}
  virtual void OnStartGame() { isGameStarted = true; }
  virtual void CheckGameLogic() {}
  virtual void OnPauseGame();  // time scale 0; nothing sets it back
  virtual void OnEndGame() { isGameStarted = false; }

 protected:
  GLDBase* gld = nullptr;  // level data from the executor; owned by the asset registry, may be null
  bool isGameStarted = false;  // from the fight's start until the mode ends the game
};
