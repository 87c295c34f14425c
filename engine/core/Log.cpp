#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  bool enabled = true;
  bool console = true;
  int nextId = 1;
  std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view raw) {
  auto& s = State();
  const std::string valid = ToValidUtf8(raw);
  const std::string_view text = valid;
  std::vector<Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (!s.enabled) return;
    if (s.console) std::fprintf(stderr, "[%s] %.*s\n", ToString(level), int(text.size()), text.data());
    sinks.reserve(s.sinks.size());
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
  }
  LogEntry entry{level, std::string(text)};
  for (auto& sink : sinks) sink(entry);
}

void Log::SetEnabled(bool on) {
  std::lock_guard lock(State().mutex);
  State().enabled = on;
}

bool Log::Enabled() {
  std::lock_guard lock(State().mutex);
  return State().enabled;
}

int Log::AddSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](auto& p) { return p.first == id; });
}

void Log::SetConsole(bool on) {
  std::lock_guard lock(State().mutex);
  State().console = on;
}

LogCapture::LogCapture() {
  sinkId_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (auto& e : entries_)
    if (e.level == level && e.text.find(text) != std::string::npos) return true;
  return false;
}

size_t LogCapture::Count(std::string_view text) const {
  size_t n = 0;
  for (auto& e : entries_)
    if (e.text.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
