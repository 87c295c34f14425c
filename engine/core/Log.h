#pragma once
// The engine log: three levels, a global switch and pluggable sinks (console, test capture).
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

const char* ToString(LogLevel level);

// One log's switches and sinks. Each engine has one; so has each thread, for what is written
// while no engine runs there (and its sinks hear every line of the thread, capture before an
// engine is made included).
struct LogState {
  std::mutex mutex;  // sinks may be added from another thread than the one writing
  bool enabled = true;
  bool console = true;
  int nextId = 1;
  std::vector<std::pair<int, std::function<void(const LogEntry&)>>> sinks;
};

// Every call reaches the log of the engine current on this thread (Engine::Scope), else the
// thread's own log.
class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // When off, nothing reaches any sink (the game may switch it off for the rest of the run).
  static void SetEnabled(bool on);
  static bool Enabled();

  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // The console sink writes to stderr; on by default (a new engine takes its thread's setting).
  static void SetConsole(bool on);
  static bool Console();

  // The log calls reach: the current engine's, else the thread's.
  static LogState& Current();
  static LogState& OfThread();
};

// Collects every entry written while it lives; for tests and the script's dump.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  size_t Count(std::string_view text) const;
  void Clear() { entries_.clear(); }

 private:
  LogState* log_;
  int sinkId_;
  std::mutex mutex_;
  std::vector<LogEntry> entries_;
};

}  // namespace engine
