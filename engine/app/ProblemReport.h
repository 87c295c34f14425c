#pragma once
// A bug report in one folder, `reports/report-YYYYMMDD-HHMMSS[-N]/` in the save folder: the
// session's recording so far, its log, the save store as committed, and `about.txt` (version,
// the options that shape the run, why). Only the game's own files go in; an older report is
// never overwritten. Everything is prepared as the session goes, so a crash writes the report
// with plain system calls from its signal handler.
#include <filesystem>
#include <string>

namespace engine::app {

class ProblemReport {
 public:
  // `saveDir` holds the store; reports go to its `reports/` folder (made 0700).
  explicit ProblemReport(const std::filesystem::path& saveDir);
  ~ProblemReport();
  ProblemReport(const ProblemReport&) = delete;
  ProblemReport& operator=(const ProblemReport&) = delete;

  // The recording (or the script) of this session; its lines so far go in.
  void SetRecording(const std::filesystem::path& file) { recording_ = file.string(); }
  void SetStore(const std::filesystem::path& file) { store_ = file.string(); }
  // Version and options, one per line.
  void SetAbout(const std::string& text) { about_ = text; }
  // From now on every log line is also kept in `reports/session.log` for the report.
  bool StartLog(std::string* error);
  const std::filesystem::path& Folder() const { return folder_; }

  // Writes a report; true with its folder's path, false with a reason in `answer`.
  bool Write(const std::string& why, std::string& answer);

  // Writes a report once when the program crashes (fatal signals, an uncaught exception, a
  // sanitizer's report) and tells its path on stderr; the crash then goes on as it would.
  void CatchCrashes();
  void StopCatching();

 private:
  bool WriteRaw(const char* why, char* made, size_t madeSize);
  static void OnSignal(int sig);
  static void OnTerminate();
  static void OnSanitizerDeath();

  std::filesystem::path folder_;
  std::string reports_, recording_, store_, about_, log_;
  int logFd_ = -1;
  int sinkId_ = -1;
};

}  // namespace engine::app
