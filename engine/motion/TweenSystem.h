#pragma once
// Runs every tween of one engine in the animate phase (8), on game or real time.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/motion/TweenCore.h"

namespace engine {

// The frame driver of every running tween of one engine.
class TweenSystem : public EngineSystem {
 public:
  int Order() const override { return 0; }
  void OnAnimate(const TimeState& time) override;
  void OnShutdown() override { KillAll(false); }

  void Add(std::shared_ptr<TweenCore> core);
  // Kills every tween (and sequence step) linked to `target`; returns how many.
  int KillAll(const Object* target, bool complete = false);
  void KillAll(bool complete = false);
  // Tweens running on their own (steps of sequences not counted).
  size_t Count() const;

 private:
  // Hot loop of OnAnimate: one entry per running top-level tween.
  std::vector<std::shared_ptr<TweenCore>> tweens_;
  std::vector<std::shared_ptr<TweenCore>> added_;  // made while the loop runs; join after it
  bool iterating_ = false;
};

}  // namespace engine
