/*
 * Starts coroutines on a host behaviour and carries each from one wait to the next. A co_await
 * writes its wait kind and wake condition into the promise, and the scheduler's two frame phases
 * scan entries_ and resume the routines whose condition holds. A routine waiting on a child is
 * resumed by the child's completion instead. Ended routines are only marked at first and are
 * erased once no routine is on the call stack, so entries keep their index during a scan.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    // The frame held so far must be destroyed here, as overwriting the handle would leak it.
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::await_suspend(Handle awaiting) {
  auto& sched = Engine::Current().Routines();
  Behaviour* host = awaiting.promise().host;
  // Ownership passes to the scheduler; otherwise this Routine's destructor would destroy the
  // child's frame a second time.
  auto child = Release();
  awaiting.promise().wait = WaitKind::Child;
  RoutineHandle h = sched.Launch(host, child, awaiting);
  // Finished synchronously (or failed at once): the awaiting routine goes straight on.
  if (!sched.IsRunning(h)) {
    awaiting.promise().wait = WaitKind::None;
    return false;
  }
  return true;
}

void NextFrame::await_suspend(Routine::Handle h) const {
  h.promise().wait = WaitKind::NextFrame;
  // ResumeTimed asks for a frame count above this one, so the wait cannot end in the frame it
  // began.
  h.promise().waitFrame = Engine::Current().GetTime().frameCount;
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
  h.promise().wait = WaitKind::EndOfFrame;
  h.promise().waitFrame = Engine::Current().GetTime().frameCount;
}

void Seconds::await_suspend(Routine::Handle h) const {
  auto& t = Engine::Current().GetTime();
  h.promise().wait = WaitKind::GameTime;
  // At game time 10, Seconds(0.5f) gives 10.5. Even Seconds(0) lasts until a later frame because
  // of waitFrame.
  h.promise().resumeAt = t.time + double(seconds);
  h.promise().waitFrame = t.frameCount;
}

void RealSeconds::await_suspend(Routine::Handle h) const {
  auto& t = Engine::Current().GetTime();
  h.promise().wait = WaitKind::RealTime;
  h.promise().resumeAt = t.realTime + double(seconds);
  h.promise().waitFrame = t.frameCount;
}

void Until::await_suspend(Routine::Handle h) const {
  h.promise().wait = WaitKind::Until;
  h.promise().until = predicate;
  h.promise().waitFrame = Engine::Current().GetTime().frameCount;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
  entries_.clear();
}

RoutineHandle RoutineScheduler::Start(Behaviour* host, Routine routine) {
  return Launch(host, routine.Release(), {});
}

RoutineHandle RoutineScheduler::Launch(Behaviour* host, Routine::Handle h, Routine::Handle parent) {
  // An empty routine yields id 0, which tests false; real ids start at 1.
  if (!h) return {};
  uint64_t id = nextId_++;
  h.promise().id = id;
  h.promise().host = host;
  h.promise().parent = parent;
  // The entry must be stored before Resume, which looks it up by id and runs the routine up to its
  // first wait.
  entries_.push_back(Entry{h, host, id});
  Resume(id);
  return RoutineHandle{id};
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
  for (auto& e : entries_)
    if (e.id == id && !e.finished) return &e;
  return nullptr;
}

RoutineScheduler::Entry* RoutineScheduler::Find(Routine::Handle h) {
  for (auto& e : entries_)
    if (e.handle == h && !e.finished) return &e;
  return nullptr;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  // A routine asked to stop counts as ended, though its frame lives until it next suspends.
  for (auto& e : entries_)
    if (e.id == handle.id && !e.finished && !e.stopRequested) return true;
  return false;
}

size_t RoutineScheduler::Count() const {
  return size_t(std::count_if(entries_.begin(), entries_.end(),
                              [](const Entry& e) { return !e.finished && !e.stopRequested; }));
}

// Runs one routine to its next suspension, then deals with failure, a requested stop or
// completion.
void RoutineScheduler::Resume(uint64_t id) {
  Entry* e = Find(id);
  // A coroutine that is already executing must not be resumed again.
  if (!e || e->running || e->stopRequested) return;
  Routine::Handle h = e->handle;
  h.promise().wait = WaitKind::None;
  e->running = true;
  // While depth_ is above 0, Compact erases nothing, so nested calls cannot shift the entries.
  ++depth_;
  h.resume();
  --depth_;
  e = Find(id);  // entries_ may have grown
  if (!e) return;
  e->running = false;
  if (h.promise().error) {
    try {
      std::rethrow_exception(h.promise().error);
    } catch (const std::exception& ex) {
      Log::Error(std::string("Routine failed: ") + ex.what());
    } catch (...) {
      Log::Error("Routine failed with an unknown error");
    }
    h.promise().error = nullptr;
    Finish(*e);
    return;
  }
  if (e->stopRequested || h.done()) {
    bool completed = h.done() && !e->stopRequested;
    // The parent is read first because Finish destroys the frame that holds the promise.
    Routine::Handle parent = h.promise().parent;
    Finish(*e);
    if (completed && parent) {
      // Find comes first: it proves the parent's frame still exists before its promise is read.
      if (Entry* p = Find(parent); p && parent.promise().wait == WaitKind::Child) {
        // A parent still inside its await_suspend is not resumed here: it sees the child done.
        if (!p->running) Resume(p->id);
      }
    }
  }
}

void RoutineScheduler::Finish(Entry& e) {
  // Marked before the frame is destroyed, so a Stop made by a local's destructor skips this entry.
  e.finished = true;
  if (e.handle) e.handle.destroy();
  e.handle = {};
  e.host = nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& e : entries_) {
    if (e.id != handle.id || e.finished) continue;
    // An executing frame cannot be destroyed, so the stop is noted and Resume finishes the routine
    // when control returns to it.
    if (e.running) e.stopRequested = true;
    else Finish(e);
  }
}

void RoutineScheduler::StopAll(const Behaviour* host) {
  if (!host) return;
  for (auto& e : entries_) {
    if (e.host != host || e.finished) continue;
    if (e.running) e.stopRequested = true;
    else Finish(e);
  }
}

void RoutineScheduler::Compact() {
  if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.finished; });
}

void RoutineScheduler::ResumeTimed(const TimeState& t) {
  // The count is fixed up front: routines started during the pass have already run their first
  // step and wait for a later pass.
  size_t n = entries_.size();
  for (size_t i = 0; i < n && i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.finished || e.running || e.stopRequested) continue;
    auto& p = e.handle.promise();
    bool ready = false;
    switch (p.wait) {
      case WaitKind::NextFrame: ready = t.frameCount > p.waitFrame; break;
      // The 1e-9 absorbs rounding in the summed time: a wait until 10.5 also ends at
      // 10.4999999995.
      case WaitKind::GameTime: ready = t.frameCount > p.waitFrame && t.time >= p.resumeAt - 1e-9; break;
      case WaitKind::RealTime: ready = t.frameCount > p.waitFrame && t.realTime >= p.resumeAt - 1e-9; break;
      case WaitKind::Until: ready = t.frameCount > p.waitFrame && p.until && p.until(); break;
      default: break;
    }
    // Indexed afresh, since a predicate may have started a routine and reallocated entries_,
    // leaving e dangling.
    if (ready) Resume(entries_[i].id);
  }
  Compact();
}

void RoutineScheduler::ResumeEndOfFrame(const TimeState&) {
  size_t n = entries_.size();
  for (size_t i = 0; i < n && i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.finished || e.running || e.stopRequested) continue;
    // waitFrame is not checked, so a wait begun earlier in this frame ends now. A routine that
    // awaits EndOfFrame again has been passed by the scan and stays until the next call.
    if (e.handle.promise().wait == WaitKind::EndOfFrame) Resume(entries_[i].id);
  }
  Compact();
}

}  // namespace engine
