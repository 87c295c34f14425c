#pragma once
// A stream of values on the main thread, in reactive style. Every subscription runs its own
// copy of the source (a Timer subscribed twice makes two timers).
//
//   Streams::Interval(1.f, /*realTime=*/true)
//       .Select([](int64_t) { return Online(); })
//       .Where([](bool on) { return on; })
//       .Timeout(60.f, true)
//       .First()
//       .Subscribe([](bool) { StartAds(); })
//       .AddTo(this);
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/motion/Observer.h"
#include "engine/motion/MotionSystems.h"

namespace engine {

// A cold stream of T: each Subscribe starts the source afresh.
template <class T>
class Observable {
 public:
  using SubscribeFn = std::function<void(const Observer<T>&)>;

  Observable() = default;
  // `onSubscribe` starts the source for one observer and adds its cleanup to the observer's
  // subscription.
  static Observable Create(SubscribeFn onSubscribe) {
    Observable o;
    o.onSubscribe_ = std::make_shared<SubscribeFn>(std::move(onSubscribe));
    return o;
  }

  Subscription Subscribe(typename Observer<T>::NextFn onNext,
                         typename Observer<T>::ErrorFn onError = {},
                         typename Observer<T>::CompletedFn onCompleted = {}) const {
    return Subscribe(Observer<T>(std::move(onNext), std::move(onError), std::move(onCompleted)));
  }
  Subscription Subscribe(const Observer<T>& observer) const {
    if (onSubscribe_ && *onSubscribe_) {
      try {
        (*onSubscribe_)(observer);
      } catch (const std::exception& e) {
        observer.OnError(StreamError{e.what()});
      }
    }
    return observer.GetSubscription();
  }

  // ---- operators -------------------------------------------------------------------------------
  template <class P>
  Observable Where(P predicate) const {
    return Lift<T>([predicate](const Observer<T>& down) {
      return [predicate, down](const T& v) {
        if (predicate(v)) down.OnNext(v);
      };
    });
  }
  template <class P>
  Observable Filter(P predicate) const { return Where(std::move(predicate)); }

  template <class F, class U = std::decay_t<std::invoke_result_t<F&, const T&>>>
  Observable<U> Select(F fn) const {
    return Lift<U>([fn](const Observer<U>& down) {
      return [fn, down](const T& v) { down.OnNext(fn(v)); };
    });
  }
  template <class F>
  auto Map(F fn) const { return Select(std::move(fn)); }

  // The first `n` values, then completion (n <= 0: completes at once).
  Observable Take(int n) const {
    auto src = *this;
    return Create([src, n](const Observer<T>& down) {
      if (n <= 0) {
        down.OnCompleted();
        return;
      }
      auto left = std::make_shared<int>(n);
      Subscription up = src.Subscribe(
          [down, left](const T& v) {
            if (*left <= 0) return;
            --*left;
            down.OnNext(v);
            if (*left == 0) down.OnCompleted();
          },
          [down](const StreamError& e) { down.OnError(e); }, [down] { down.OnCompleted(); });
      down.GetSubscription().Add([up] { up.Dispose(); });
    });
  }

  // The first value, then completion; an error when the source completes empty.
  Observable First() const {
    auto src = *this;
    return Create([src](const Observer<T>& down) {
      Subscription up = src.Subscribe(
          [down](const T& v) {
            down.OnNext(v);
            down.OnCompleted();
          },
          [down](const StreamError& e) { down.OnError(e); },
          [down] { down.OnError(StreamError{"First: the stream completed without a value"}); });
      down.GetSubscription().Add([up] { up.Dispose(); });
    });
  }
  template <class P>
  Observable First(P predicate) const { return Where(std::move(predicate)).First(); }

  // Fails with a time-out error when `seconds` pass without a value (counted from the
  // subscription, then from each value).
  Observable Timeout(float seconds, bool realTime = false) const {
    auto src = *this;
    return Create([src, seconds, realTime](const Observer<T>& down) {
      Engine* engine = Engine::CurrentOrNull();
      if (!engine) return;
      EnsureMotionSystems(*engine);
      auto timers = engine->System<TimerSystem>().Weak();
      auto timer = std::make_shared<uint64_t>(0);
      auto arm = [timers, timer, down, seconds, realTime] {
        auto sys = timers.lock();
        if (!sys || !*sys) return;
        if (*timer) (*sys)->Cancel(*timer);
        *timer = (*sys)->Schedule(seconds, 0, realTime, [down, seconds] {
          down.OnError(StreamError{fmt::format("Timeout: no value within {} s", seconds)});
        });
      };
      down.GetSubscription().Add([timers, timer] {
        if (*timer) TimerSystem::Cancel(timers, *timer);
      });
      arm();
      Subscription up = src.Subscribe(
          [down, arm](const T& v) {
            arm();
            down.OnNext(v);
          },
          [down](const StreamError& e) { down.OnError(e); }, [down] { down.OnCompleted(); });
      down.GetSubscription().Add([up] { up.Dispose(); });
    });
  }

  // Every value (and the completion) `seconds` later.
  Observable Delay(float seconds, bool realTime = false) const {
    auto src = *this;
    return Create([src, seconds, realTime](const Observer<T>& down) {
      Engine* engine = Engine::CurrentOrNull();
      if (!engine) return;
      EnsureMotionSystems(*engine);
      auto timers = engine->System<TimerSystem>().Weak();
      auto pending = std::make_shared<std::vector<uint64_t>>();
      down.GetSubscription().Add([timers, pending] {
        for (auto id : *pending) TimerSystem::Cancel(timers, id);
      });
      auto later = [timers, pending, seconds, realTime](std::function<void()> fn) {
        if (auto sys = timers.lock(); sys && *sys)
          pending->push_back((*sys)->Schedule(seconds, 0, realTime, std::move(fn)));
      };
      Subscription up = src.Subscribe(
          [later, down](const T& v) { later([down, v] { down.OnNext(v); }); },
          [down](const StreamError& e) { down.OnError(e); },
          [later, down] { later([down] { down.OnCompleted(); }); });
      down.GetSubscription().Add([up] { up.Dispose(); });
    });
  }

  explicit operator bool() const { return onSubscribe_ != nullptr; }

 private:
  // An operator that only changes values: `makeNext(down)` gives the upstream value handler;
  // errors and completion pass through.
  template <class U, class MakeNext>
  Observable<U> Lift(MakeNext makeNext) const {
    auto src = *this;
    return Observable<U>::Create([src, makeNext](const Observer<U>& down) {
      Subscription up = src.Subscribe(makeNext(down), [down](const StreamError& e) { down.OnError(e); },
                                      [down] { down.OnCompleted(); });
      down.GetSubscription().Add([up] { up.Dispose(); });
    });
  }

  std::shared_ptr<SubscribeFn> onSubscribe_;
};

}  // namespace engine
