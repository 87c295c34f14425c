#pragma once
// Step routines: C++20 coroutines started on a host behaviour.
//
//   Routine Blink(Renderer* r) {
//     co_await Seconds(0.1f);      // game time
//     co_await RealSeconds(1.f);   // real time, runs on while the time scale is 0
//     co_await NextFrame();
//     co_await EndOfFrame();
//     co_await Until([&] { return done; });
//     co_await OtherRoutine();     // runs the other routine on the same host, resumes when it ends
//   }
//
// A routine runs synchronously up to its first wait when started. Pass what it needs as
// parameters: a coroutine lambda's captures die with the lambda object.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

namespace engine {

class Behaviour;
struct TimeState;

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { None, NextFrame, GameTime, RealTime, EndOfFrame, Until, Child };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;    // seconds of game or real time
    uint64_t waitFrame = 0;  // frame in which the wait began
    std::function<bool()> until;
    std::coroutine_handle<promise_type> parent;  // the routine awaiting this one
    uint64_t id = 0;
    Behaviour* host = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine from another routine starts it on the same host.
  bool await_ready() const noexcept { return !handle_; }
  bool await_suspend(Handle awaiting);
  void await_resume() const noexcept {}

  Handle Release() {
    auto h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

// Wait kinds.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct Seconds {
  float seconds;  // of game (scaled) time
  explicit Seconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct RealSeconds {
  float seconds;  // of real (unscaled) time
  explicit RealSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct Until {
  std::function<bool()> predicate;  // checked once a frame, after OnUpdate
  explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Owns every running routine of one engine; the engine drives it in its frame phases.
class RoutineScheduler {
 public:
  ~RoutineScheduler();

  RoutineHandle Start(Behaviour* host, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Behaviour* host);
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const;

  // Frame phase: routines waiting for the next frame, for game or real time, or for a predicate.
  void ResumeTimed(const TimeState& time);
  // Frame phase: routines waiting for the end of the frame.
  void ResumeEndOfFrame(const TimeState& time);

 private:
  friend class Routine;
  struct Entry {
    Routine::Handle handle;
    Behaviour* host;
    uint64_t id;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
  };

  Entry* Find(uint64_t id);
  Entry* Find(Routine::Handle h);
  RoutineHandle Launch(Behaviour* host, Routine::Handle h, Routine::Handle parent);
  // Resumes one routine; true when it finished (its parent is then resumed too).
  void Resume(uint64_t id);
  void Finish(Entry& e);
  void Compact();

  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  int depth_ = 0;
};

}  // namespace engine
