/*
 * Gathers the session's recording, log and save store in a new report folder, on request or while
 * the program is crashing. The setters and StartLog prepare path strings and an open log in normal
 * running; WriteRaw then only reads those and uses system calls with fixed buffers, because it may
 * run inside a signal handler. Write wraps it for ordinary callers, while the signal, terminate
 * and sanitizer hooks find the object through a process-wide pointer set by CatchCrashes. A shared
 * flag stops a second hook from writing another report for the same crash.
 */
#include "engine/app/ProblemReport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>

#include "engine/core/Log.h"

// Given by a sanitizer's runtime when the build has one; absent (null) otherwise.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace engine::app {

namespace {

// The report a crash writes. A signal handler can reach nothing else, so this one pointer is
// process-wide; it is set while a ProblemReport catches crashes.
ProblemReport* gCatching = nullptr;
// Set before a report is begun, so a second fault while writing it skips straight to the default
// action instead of starting over.
volatile std::sig_atomic_t gCrashed = 0;
const int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// Has to hold the buffers of the whole handler chain, two of 4096 bytes and one of 8192, besides
// the call frames.
alignas(16) char gAltStack[64 * 1024];  // a stack overflow still gets its report written

// Appends to a fixed buffer with no allocation (safe in a signal handler).
struct Buffer {
  char* p;
  size_t size, used = 0;
  // Text that does not fit is cut off; `used + 1` keeps one byte for the terminator, so the buffer
  // needs a size of at least 1.
  void Add(const char* s) {
    while (*s && used + 1 < size) p[used++] = *s++;
    p[used] = 0;
  }
  // Digits are produced last first, padded with zeros to `width`, then reversed: 7 with width 2
  // gives `07`. A number longer than `width` is written whole.
  void Number(unsigned long v, int width) {
    char d[24];
    int n = 0;
    do {
      d[n++] = char('0' + v % 10);
      v /= 10;
    } while (v && n < 23);
    while (n < width && n < 23) d[n++] = '0';
    char out[24];
    for (int i = 0; i < n; ++i) out[i] = d[n - 1 - i];
    out[n] = 0;
    Add(out);
  }
};

// A write may take only part of the data, so it goes on from there, and it retries when a signal
// interrupts. On a real error it gives up silently.
void WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    p += w;
    n -= size_t(w);
  }
}

void WriteText(int fd, const char* s) { WriteAll(fd, s, std::strlen(s)); }

// Copies `from` into a new file `to` (never over one); a missing source is skipped.
void CopyInto(const char* from, const char* to) {
  const int in = ::open(from, O_RDONLY | O_CLOEXEC);
  if (in < 0) return;
  const int out = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (out >= 0) {
    char buf[8192];
    for (;;) {
      const ssize_t n = ::read(in, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      WriteAll(out, buf, size_t(n));
    }
    ::close(out);
  }
  ::close(in);
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian, UTC), with no library call.
void CivilFromDays(long z, long& y, unsigned& m, unsigned& d) {
  // Counts days from 1 March of year 0, so that a leap day comes at the end of its year and the
  // month lengths follow one formula.
  z += 719468;
  // Division truncates towards zero, so negative day numbers are shifted first to round down to
  // the right 400-year era.
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = long(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February still belong to the March-based year before: day 0 comes out as year
  // 1969, month 1, day 1, and becomes 1970 here.
  if (m <= 2) ++y;
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGABRT: return "SIGABRT";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    default: return "a fatal signal";
  }
}

// An empty `folder` means that no report was made, which is how WriteRaw leaves the path when it
// fails.
void Tell(const char* why, const char* folder) {
  WriteText(2, "crashed (");
  WriteText(2, why);
  WriteText(2, folder[0] ? "); a report is in " : "); no report could be written");
  WriteText(2, folder);
  WriteText(2, "\n");
}

}  // namespace

ProblemReport::ProblemReport(const std::filesystem::path& saveDir)
    : folder_(saveDir / "reports"), reports_(folder_.string()), store_((saveDir / "prefs.db").string()) {}

// The order matters: crash hooks must let go of this object before it goes away, and the sink must
// be removed before the descriptor it writes to is closed.
ProblemReport::~ProblemReport() {
  StopCatching();
  if (sinkId_ >= 0) Log::RemoveSink(sinkId_);
  if (logFd_ >= 0) ::close(logFd_);
}

bool ProblemReport::StartLog(std::string* error) {
  ::mkdir(reports_.c_str(), 0700);
  log_ = reports_ + "/session.log";
  logFd_ = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (logFd_ < 0) {
    if (error) *error = "cannot write " + log_ + ": " + std::strerror(errno);
    return false;
  }
  // The sink captures the descriptor number and not the object.
  const int fd = logFd_;
  sinkId_ = Log::AddSink([fd](const LogEntry& e) {
    const std::string line = std::string("[") + ToString(e.level) + "] " + e.text + "\n";
    WriteAll(fd, line.data(), line.size());
  });
  return true;
}

// `made` receives the folder's path, or an empty string on failure. No allocation, locale or
// time-zone call may be added here, as a signal handler runs it.
bool ProblemReport::WriteRaw(const char* why, char* made, size_t madeSize) {
  made[0] = 0;
  ::mkdir(reports_.c_str(), 0700);
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const long days = long(now.tv_sec / 86400), secs = long(now.tv_sec % 86400);
  long y;
  unsigned m, d;
  CivilFromDays(days, y, m, d);
  // report-YYYYMMDD-HHMMSS, then -2, -3, ... when that second already has one.
  Buffer name{made, madeSize};
  for (int n = 1; n < 1000; ++n) {
    name.used = 0;
    name.Add(reports_.c_str());
    name.Add("/report-");
    name.Number(unsigned(y), 4);
    name.Number(m, 2);
    name.Number(d, 2);
    name.Add("-");
    // 45296 seconds into the day are written as `123456`, that is 12:34:56 UTC.
    name.Number(unsigned(secs / 3600), 2);
    name.Number(unsigned(secs / 60 % 60), 2);
    name.Number(unsigned(secs % 60), 2);
    if (n > 1) {
      name.Add("-");
      name.Number(unsigned(n), 1);
    }
    // mkdir itself tests whether the name is free, so two processes cannot claim the same folder.
    // Only an existing name leads to the next suffix; any other error ends the attempt.
    if (::mkdir(made, 0700) == 0) break;
    if (errno != EEXIST || n == 999) {
      made[0] = 0;
      return false;
    }
  }
  char path[4096];
  // Each call overwrites the same buffer, so a result must be used before the next call.
  auto inside = [&](const char* file) {
    Buffer b{path, sizeof path};
    b.Add(made);
    b.Add("/");
    b.Add(file);
    return path;
  };
  if (!recording_.empty()) CopyInto(recording_.c_str(), inside("recording.script"));
  if (!log_.empty()) CopyInto(log_.c_str(), inside("log.txt"));
  CopyInto(store_.c_str(), inside("prefs.db"));
  // Failing to create this file, or to copy one above, does not undo the report: once the folder
  // exists the result is true.
  const int about = ::open(inside("about.txt"), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (about >= 0) {
    WriteText(about, about_.c_str());
    WriteText(about, "why: ");
    WriteText(about, why);
    WriteText(about, "\n");
    ::close(about);
  }
  return true;
}

bool ProblemReport::Write(const std::string& why, std::string& answer) {
  char made[4096];
  if (!WriteRaw(why.c_str(), made, sizeof made)) {
    answer = "cannot make a report folder in " + reports_ + ": " + std::strerror(errno);
    return false;
  }
  answer = made;
  return true;
}

void ProblemReport::OnSignal(int sig) {
  if (!gCrashed && gCatching) {
    gCrashed = 1;
    char made[4096];
    gCatching->WriteRaw(SignalName(sig), made, sizeof made);
    Tell(SignalName(sig), made);
  }
  // Raising the signal again with its default action lets the process end by that signal, as it
  // would have without the handler.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void ProblemReport::OnTerminate() {
  std::string why = "an uncaught exception";
  if (auto e = std::current_exception()) {
    // Rethrowing is the way to reach the text of an unknown exception; one not derived from
    // std::exception keeps the general wording.
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      why += std::string(": ") + ex.what();
    } catch (...) {
    }
  }
  if (!gCrashed && gCatching) {
    gCrashed = 1;  // the abort below writes no second report
    char made[4096];
    gCatching->WriteRaw(why.c_str(), made, sizeof made);
    Tell(why.c_str(), made);
  }
  std::abort();
}

// Returns without ending the process, leaving that to the sanitizer's runtime.
void ProblemReport::OnSanitizerDeath() {
  if (!gCrashed && gCatching) {
    gCrashed = 1;
    char made[4096];
    gCatching->WriteRaw("a sanitizer report", made, sizeof made);
    Tell("a sanitizer report", made);
  }
}

void ProblemReport::CatchCrashes() {
  gCatching = this;
  gCrashed = 0;
  stack_t alt{};
  alt.ss_sp = gAltStack;
  // An alternate stack belongs to the thread that sets it, here the one calling CatchCrashes.
  alt.ss_size = sizeof gAltStack;
  sigaltstack(&alt, nullptr);
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sa.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&sa.sa_mask);
  for (int sig : kFatalSignals) sigaction(sig, &sa, nullptr);
  std::set_terminate(OnTerminate);
  // The weak symbol is null in a build without a sanitizer, so it is tested before the call.
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(OnSanitizerDeath);
}

void ProblemReport::StopCatching() {
  // Another object may have taken over the hooks since; its handlers are then left in place. The
  // terminate handler stays installed in either case, but with a null pointer it only aborts.
  if (gCatching != this) return;
  gCatching = nullptr;
  for (int sig : kFatalSignals) std::signal(sig, SIG_DFL);
}

}  // namespace engine::app
