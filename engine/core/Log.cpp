/*
 * Routes each line of text to the console and sinks of one LogState, picked per thread at the
 * moment of the call. Write copies the switches and sinks while it holds the state's mutex, then
 * calls the sinks with the mutex released. An engine's log also passes its lines on to the sinks
 * of the thread's own log. LogCapture is one more sink, tied for its whole life to the log that
 * was current when it was made.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Utf8.h"

namespace engine {

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

LogState& Log::OfThread() {
  thread_local LogState detached;
  return detached;
}

LogState& Log::Current() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->GetLog() : OfThread();
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view raw) {
  LogState& s = Current();
  LogState& thread = OfThread();
  // The copy lets a sink log, or add and remove sinks, by itself: std::mutex is not recursive, so
  // a sink called under the lock would deadlock.
  std::vector<Sink> sinks;
  bool console = false;
  {
    std::lock_guard lock(s.mutex);
    // Leaving here skips the thread's sinks too; the thread's own enabled flag is not asked when
    // an engine is current.
    if (!s.enabled) return;
    console = s.console;
    sinks.reserve(s.sinks.size());
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    // With no engine current both names mean the same state, and locking its mutex twice would
    // hang.
    if (&thread != &s) {
      std::lock_guard lockThread(thread.mutex);
      for (auto& [id, sink] : thread.sinks) sinks.push_back(sink);
    }
  }
  const std::string valid = ToValidUtf8(raw);
  const std::string_view text = valid;
  if (console) std::fprintf(stderr, "[%s] %.*s\n", ToString(level), int(text.size()), text.data());
  LogEntry entry{level, std::string(text)};
  for (auto& sink : sinks) sink(entry);
}

void Log::SetEnabled(bool on) {
  LogState& s = Current();
  std::lock_guard lock(s.mutex);
  s.enabled = on;
}

bool Log::Enabled() {
  LogState& s = Current();
  std::lock_guard lock(s.mutex);
  return s.enabled;
}

int Log::AddSink(Sink sink) {
  LogState& s = Current();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  LogState& s = Current();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](auto& p) { return p.first == id; });
}

void Log::SetConsole(bool on) {
  LogState& s = Current();
  std::lock_guard lock(s.mutex);
  s.console = on;
}

bool Log::Console() {
  LogState& s = Current();
  std::lock_guard lock(s.mutex);
  return s.console;
}

// Bound to the log current when it is made, and removed from that same log.
LogCapture::LogCapture() : log_(&Log::Current()) {
  std::lock_guard lock(log_->mutex);
  // Ids come from the counter AddSink uses, so the two never clash.
  sinkId_ = log_->nextId++;
  log_->sinks.emplace_back(sinkId_, [this](const LogEntry& e) {
    std::lock_guard entries(mutex_);
    entries_.push_back(e);
  });
}

LogCapture::~LogCapture() {
  std::lock_guard lock(log_->mutex);
  std::erase_if(log_->sinks, [this](auto& p) { return p.first == sinkId_; });
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (auto& e : entries_)
    if (e.level == level && e.text.find(text) != std::string::npos) return true;
  return false;
}

// Counts entries, not occurrences: an entry "a a" adds one for "a".
size_t LogCapture::Count(std::string_view text) const {
  size_t n = 0;
  for (auto& e : entries_)
    if (e.text.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
