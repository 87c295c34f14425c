#pragma once
// What a button or switch does when pressed, beside its own action and its click (SFXGroup): a
// short punch of its size and a light haptic, unless it plays a haptic of its own. The scene
// builder adds one to every button of the HUD, a ButtonFeedbackSweep on the canvas covers the
// buttons its parts make in their own creation step, and the click sounds' sweep gives one to every
// button and switch of the live scenes that still has none.
#include "engine/core/Behaviour.h"
#include "engine/motion/Tween.h"

namespace engine {
class SceneObject;
}

class ButtonFeedback : public engine::Behaviour {
 public:
  static constexpr float kPunch = 0.12f;  // share of its size the button swells by
  static constexpr float kPunchSeconds = 0.25f;

  int presses = 0;  // since creation, for tests and the dump

  // Adds the feedback to every button and switch under `root` that has none yet (inactive ones too).
  static void AddToAll(engine::SceneObject& root);
  static void AddTo(engine::SceneObject& control);

  void OnCreate() override;

 private:
  void OnPress();
  engine::Tween punch;
  bool haptic = true;
};

// Adds ButtonFeedback to the buttons under its object once, at its first frame: after every
// creation step of the scene (lists built from templates included).
class ButtonFeedbackSweep : public engine::Behaviour {
 public:
  void OnStart() override { ButtonFeedback::AddToAll(GetSceneObject()); }
};
