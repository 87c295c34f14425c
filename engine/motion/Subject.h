#pragma once
// A stream that code pushes values into; every current subscriber receives them in order of
// subscription. After OnCompleted or OnError, new subscribers get that ending at once.
#include <memory>
#include <optional>
#include <vector>

#include "engine/motion/Observable.h"

namespace engine {

// A hot stream that code pushes values into.
template <class T>
class Subject {
 public:
  Subject() : s_(std::make_shared<State>()) {}

  void OnNext(const T& value) const {
    if (s_->ended) return;
    auto snapshot = s_->observers;  // handlers may subscribe or dispose
    for (auto& o : snapshot) o.second.OnNext(value);
  }
  void OnError(const StreamError& error) const {
    if (s_->ended) return;
    s_->ended = true;
    s_->error = error;
    auto snapshot = std::move(s_->observers);
    s_->observers.clear();
    for (auto& o : snapshot) o.second.OnError(error);
  }
  void OnCompleted() const {
    if (s_->ended) return;
    s_->ended = true;
    auto snapshot = std::move(s_->observers);
    s_->observers.clear();
    for (auto& o : snapshot) o.second.OnCompleted();
  }

  Observable<T> AsObservable() const {
    std::weak_ptr<State> weak = s_;
    return Observable<T>::Create([weak](const Observer<T>& o) {
      auto s = weak.lock();
      if (!s) {
        o.OnCompleted();
        return;
      }
      if (s->ended) {
        s->error ? o.OnError(*s->error) : o.OnCompleted();
        return;
      }
      uint64_t id = s->nextId++;
      s->observers.emplace_back(id, o);
      o.GetSubscription().Add([weak, id] {
        if (auto st = weak.lock())
          std::erase_if(st->observers, [id](const auto& e) { return e.first == id; });
      });
    });
  }
  Subscription Subscribe(typename Observer<T>::NextFn onNext, typename Observer<T>::ErrorFn onError = {},
                         typename Observer<T>::CompletedFn onCompleted = {}) const {
    return AsObservable().Subscribe(std::move(onNext), std::move(onError), std::move(onCompleted));
  }

  bool HasObservers() const { return !s_->observers.empty(); }

 private:
  struct State {
    std::vector<std::pair<uint64_t, Observer<T>>> observers;
    uint64_t nextId = 1;
    bool ended = false;
    std::optional<StreamError> error;
  };
  std::shared_ptr<State> s_;
};

}  // namespace engine
