/*
 * Keeps a numbered set of log files in a folder and copies log entries into the newest one. Open
 * shifts the older files, creates the new one and registers a sink with Log that writes to it; the
 * destructor takes the sink away and closes the file.
 */
#include "engine/app/SessionLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine::app {
namespace fs = std::filesystem;

fs::path SessionLog::DefaultDir(const std::string& appName) {
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg) return fs::path(xdg) / appName;
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/state" / appName;
  return fs::current_path() / ("." + appName);
}

bool SessionLog::Open(const fs::path& dir, const std::string& name, int keep, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::error_code ec;
  if (!fs::exists(dir, ec) && fs::create_directories(dir, ec)) fs::permissions(dir, fs::perms::owner_all, ec);
  if (!fs::is_directory(dir, ec)) return fail("cannot use the log folder " + dir.string());
  auto nth = [&](int i) { return dir / (i == 0 ? name + ".log" : name + "." + std::to_string(i) + ".log"); };
  keep = std::max(1, keep);
  fs::remove(nth(keep - 1), ec);
  // Runs from the oldest down, so each rename lands on a name already vacated. With keep 3,
  // NAME.2.log is removed above, NAME.1.log becomes NAME.2.log, then NAME.log becomes NAME.1.log.
  // With keep 1 nothing is renamed.
  for (int i = keep - 2; i >= 0; --i)
    if (fs::exists(nth(i), ec)) fs::rename(nth(i), nth(i + 1), ec);
  file_ = nth(0);
  // A link planted at the log's name is not followed.
  int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 || !(out_ = ::fdopen(fd, "w"))) {
    if (fd >= 0) ::close(fd);
    return fail("cannot write the log " + file_.string());
  }
  std::FILE* out = out_;
  sink_ = Log::AddSink([out](const LogEntry& e) {
    std::fprintf(out, "[%s] %s\n", ToString(e.level), e.text.c_str());
    std::fflush(out);  // a crash keeps every line written before it
  });
  return true;
}

SessionLog::~SessionLog() {
  // The sink writes through out_, so it must go before the file is closed.
  if (sink_) Log::RemoveSink(sink_);
  if (out_) std::fclose(out_);
}

}  // namespace engine::app
