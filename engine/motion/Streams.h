#pragma once
// Stream sources driven by the TimerSystem (main thread, animate phase).
#include <cstdint>

#include "engine/motion/Observable.h"

namespace engine {

// Factories of timer-driven and constant streams.
class Streams {
 public:
  // One value (0) after `seconds`, then completion.
  static Observable<int64_t> Timer(float seconds, bool realTime = false);
  // 0, 1, 2, ... every `period` seconds; the first one period after subscription.
  static Observable<int64_t> Interval(float period, bool realTime = false);
  // One value at once, then completion.
  template <class T>
  static Observable<T> Return(T value) {
    return Observable<T>::Create([value](const Observer<T>& o) {
      o.OnNext(value);
      o.OnCompleted();
    });
  }
  // Never a value, never an end.
  template <class T>
  static Observable<T> Never() {
    return Observable<T>::Create([](const Observer<T>&) {});
  }
};

}  // namespace engine
