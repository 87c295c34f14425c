/*
 * Builds streams on timers: each subscription schedules its own timer with its own counter, and
 * the timer's callback pushes the count to the observer.
 */
#include "engine/motion/Streams.h"

#include "engine/motion/MotionSystems.h"

namespace engine {
namespace {

Observable<int64_t> TimerStream(float due, float period, bool realTime) {
  return Observable<int64_t>::Create([due, period, realTime](const Observer<int64_t>& o) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
      o.OnError(StreamError{"timer needs a running engine"});
      return;
    }
    EnsureMotionSystems(*engine);
    auto& timers = engine->System<TimerSystem>();
    auto count = std::make_shared<int64_t>(0);
    uint64_t id = timers.Schedule(due, period, realTime, [o, count, period] {
      o.OnNext((*count)++);
      // A one-shot timer ends the stream after its value; a repeating one leaves it open.
      if (period <= 0) o.OnCompleted();
    });
    // If the subscription has already ended, Add runs this at once, so the new timer is cancelled
    // too.
    o.GetSubscription().Add([weak = timers.Weak(), id] { TimerSystem::Cancel(weak, id); });
  });
}

}  // namespace

Observable<int64_t> Streams::Timer(float seconds, bool realTime) { return TimerStream(seconds, 0, realTime); }

Observable<int64_t> Streams::Interval(float period, bool realTime) {
  // A zero period would fire without end inside one frame.
  if (!(period > 0)) period = 1e-3f;
  return TimerStream(period, period, realTime);
}

}  // namespace engine
