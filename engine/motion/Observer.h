#pragma once
// The receiving end of a stream: what Subscribe was given, plus the subscription it feeds.
// After an error or completion, or once disposed, it ignores everything. An error with no error
// handler is written to the log as an error line. A handler that throws is turned into an error.
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/motion/Subscription.h"

namespace engine {

// Why a stream failed ("Timeout: no value within 60 s").
struct StreamError {
  std::string message;
};

// The handlers of one subscription, guarded so that nothing follows an ending.
template <class T>
class Observer {
 public:
  using NextFn = std::function<void(const T&)>;
  using ErrorFn = std::function<void(const StreamError&)>;
  using CompletedFn = std::function<void()>;

  Observer(NextFn next, ErrorFn error = {}, CompletedFn completed = {})
      : s_(std::make_shared<State>()) {
    s_->next = std::move(next);
    s_->error = std::move(error);
    s_->completed = std::move(completed);
    s_->sub = Subscription::Create();
    // Disposal drops the handlers (and what they captured).
    std::weak_ptr<State> weak = s_;
    s_->sub.Add([weak] {
      if (auto s = weak.lock()) s->Clear();
    });
  }

  void OnNext(const T& value) const {
    if (IsStopped()) return;
    auto keep = s_;  // the handler may drop the last other reference
    try {
      if (keep->next) keep->next(value);
    } catch (const std::exception& e) {
      OnError(StreamError{e.what()});
    } catch (...) {
      OnError(StreamError{"unknown failure in a stream handler"});
    }
  }
  void OnError(const StreamError& error) const {
    if (IsStopped()) return;
    auto keep = s_;
    keep->done = true;
    auto handler = keep->error;
    if (handler) {
      try {
        handler(error);
      } catch (const std::exception& e) {
        Log::Error(fmt::format("Stream error handler failed: {}", e.what()));
      }
    } else {
      Log::Error(fmt::format("Unhandled stream error: {}", error.message));
    }
    keep->sub.Dispose();
  }
  void OnCompleted() const {
    if (IsStopped()) return;
    auto keep = s_;
    keep->done = true;
    auto handler = keep->completed;
    try {
      if (handler) handler();
    } catch (const std::exception& e) {
      Log::Error(fmt::format("Stream completion handler failed: {}", e.what()));
    }
    keep->sub.Dispose();
  }

  bool IsStopped() const { return s_->done || s_->sub.IsDisposed(); }
  // Sources add their cleanup here; it runs when the subscriber disposes or the stream ends.
  const Subscription& GetSubscription() const { return s_->sub; }

 private:
  struct State {
    NextFn next;
    ErrorFn error;
    CompletedFn completed;
    bool done = false;
    Subscription sub;
    void Clear() {
      next = nullptr;
      error = nullptr;
      completed = nullptr;
    }
  };
  std::shared_ptr<State> s_;
};

}  // namespace engine
