#pragma once
// Runs work posted from any thread on the main thread, once a frame in the animate phase (8),
// in posting order, before timers and tweens. Post is thread-safe; other threads should keep the
// shared Queue() (it outlives the engine; posts after the engine is gone are dropped).
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

// The thread-safe queue behind a dispatcher.
class DispatchQueue {
 public:
  void Post(std::function<void()> fn);
  std::vector<std::function<void()>> TakeAll();
  void Close();  // later posts are dropped
  size_t Size() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> items_;
  bool closed_ = false;
};

// The engine system that drains a DispatchQueue once a frame on the main thread.
class MainThreadDispatcher : public EngineSystem {
 public:
  MainThreadDispatcher() : queue_(std::make_shared<DispatchQueue>()) {}
  ~MainThreadDispatcher() override { queue_->Close(); }

  int Order() const override { return -20; }
  void OnAnimate(const TimeState& time) override;
  void OnShutdown() override { queue_->Close(); }

  void Post(std::function<void()> fn) { queue_->Post(std::move(fn)); }
  std::shared_ptr<DispatchQueue> Queue() const { return queue_; }
  // Runs what has been posted so far (work posted while draining waits for the next frame).
  void Drain();

  // The current engine's dispatcher (main thread only).
  static MainThreadDispatcher& Instance();

 private:
  std::shared_ptr<DispatchQueue> queue_;
};

}  // namespace engine
