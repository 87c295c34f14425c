#pragma once
// The engine log: three levels, a global switch and pluggable sinks (console, test capture).
#include <functional>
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
  // The console sink writes to stderr; on by default.
  static void SetConsole(bool on);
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
  int sinkId_;
  std::vector<LogEntry> entries_;
};

}  // namespace engine
