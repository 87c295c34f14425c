/*
 * Records analytics events and user properties in memory and, while a SQLite database is open, in
 * its tables; it also serves configuration values read from a JSON file. A database failure goes
 * through WriteFailed, which closes the database and leaves the rest in memory until Configure
 * opens one again. Configuration moves in steps: FetchAsync fills fetched_, Activate copies that
 * to active_, and GetValue looks in active_ before defaults_. Fetched values therefore have no
 * effect until Activate is called. Delayed answers come through After, which drops them once the
 * alive flag is cleared.
 */
#include "sdk/AnalyticsBackend.h"

#include "sdk/SdkSettings.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/motion/TimerSystem.h"
#include "engine/platform/Connectivity.h"

namespace sdk {

using nlohmann::json;

const char* ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "?";
}

int64_t ConfigValue::LongValue() const {
  // Numbers beyond the 64-bit range read as its nearest end (a cast would be undefined).
  if (value.is_number_unsigned()) return value.get<uint64_t>() > uint64_t(INT64_MAX) ? INT64_MAX : value.get<int64_t>();
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_number()) {
    const double d = value.get<double>();
    if (std::isnan(d)) return 0;
    // The literal is 2^63, one past INT64_MAX, which a double cannot hold exactly; hence the test
    // includes equality. Values inside the range lose their fraction toward zero: 3.9 gives 3 and
    // -3.9 gives -3.
    if (d >= 9.2233720368547758e18) return INT64_MAX;
    if (d <= -9.2233720368547758e18) return INT64_MIN;
    return static_cast<int64_t>(d);
  }
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_string()) {
    try {
      size_t used = 0;
      const std::string s = value.get<std::string>();
      const long long v = std::stoll(s, &used);
      // The whole text must be a number: "12" gives 12, but "12abc" stops after 2 of 5 characters
      // and falls through to 0. Text too large for 64 bits throws and also ends at 0, unlike a
      // JSON number, which is clamped.
      if (used == s.size()) return v;
    } catch (const std::exception&) {
    }
  }
  return 0;
}

std::string ConfigValue::StringValue() const {
  if (value.is_null()) return "";
  if (value.is_string()) return value.get<std::string>();
  // Other kinds give their JSON text, such as true or 5; strings are returned above because dump
  // would put quotes round them.
  return value.dump();
}

AnalyticsBackend::~AnalyticsBackend() {
  *alive_ = false;
  if (db_) sqlite3_close(db_);
}

// An empty path means memory only. Events already recorded are not copied into a newly opened
// database.
void AnalyticsBackend::Configure(const BackendSettings& settings, const std::filesystem::path& database) {
  settings_ = settings;
  if (db_) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
  if (!database.empty()) OpenDatabase(database);
}

void AnalyticsBackend::OpenDatabase(const std::filesystem::path& file) {
  dbFile_ = file;
  // What a player did is theirs alone: the file (and so its journal) is private to the user.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    WriteFailed(std::strerror(errno));
    return;
  }
  ::fchmod(fd, 0600);
  ::close(fd);
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. It carries the message and still
    // has to be closed, which WriteFailed does.
    WriteFailed(db_ ? sqlite3_errmsg(db_) : "cannot open");
    return;
  }
  // A statement that meets another connection's lock waits up to two seconds, on the calling
  // thread, before it fails.
  sqlite3_busy_timeout(db_, 2000);
  // WAL with normal syncing: an event costs an append, not a disk flush, in the frame that sends it.
  if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL") ||
      !Exec("CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, time TEXT, name TEXT, params TEXT)") ||
      !Exec("CREATE TABLE IF NOT EXISTS user_properties(name TEXT PRIMARY KEY, value TEXT)"))
    return;
}

// Returns false at once without a database, so nothing more is tried after a failure has closed
// it.
bool AnalyticsBackend::Exec(const char* sql) {
  if (!db_) return false;
  char* msg = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
  WriteFailed(msg ? msg : "error");
  sqlite3_free(msg);
  return false;
}

void AnalyticsBackend::WriteFailed(const std::string& what) {
  // One line, then events stay in memory for the rest of the run.
  engine::Log::Error("Analytics: cannot write " + dbFile_.string() + " (" + what +
                     "); events are kept in memory only");
  if (db_) sqlite3_close(db_);
  // A null handle is what sends LogEvent and SetUserProperty down their memory-only path, and it
  // keeps the destructor from closing the database twice.
  db_ = nullptr;
}

// The weak pointer does not keep the flag alive, so fn is skipped both after shutdown and after
// destruction; callers can capture this on that condition.
void AnalyticsBackend::After(float realSeconds, std::function<void()> fn) {
  std::weak_ptr<bool> alive = alive_;
  engine::Engine::Current().System<engine::TimerSystem>().Schedule(std::max(realSeconds, 0.f), 0, true,
                                                                   [alive, fn = std::move(fn)] {
                                                                     if (auto a = alive.lock(); a && *a) fn();
                                                                   });
}

void AnalyticsBackend::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  After(settings_.dependencySeconds, [this, done = std::move(done)] {
    // The setting is read when the answer is due, so a Configure during the delay changes the
    // result.
    if (done) done(settings_.dependencyAvailable ? DependencyStatus::Available : DependencyStatus::UnavailableMissing);
  });
}

namespace {
// Zero-padded fields of fixed width make the stored text sort in time order. The milliseconds are
// the remainder of the epoch count: 1234567 ms gives .567.
std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
  return buf;
}
}  // namespace

void AnalyticsBackend::LogEvent(const std::string& name, const json& params) {
  const json p = params.is_object() ? params : json::object();
  // Memory comes first, so the event is kept even if the insert below fails. Params that are not
  // an object are recorded as an empty one.
  sent_.push_back({name, p});
  if (!db_) return;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "INSERT INTO events(time, name, params) VALUES(?, ?, ?)", -1, &st, nullptr) != SQLITE_OK) {
    WriteFailed(sqlite3_errmsg(db_));
    return;
  }
  const std::string time = UtcNow(), text = p.dump();
  sqlite3_bind_text(st, 1, time.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, name.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 3, text.c_str(), -1, SQLITE_TRANSIENT);
  const int rc = sqlite3_step(st);
  // Finalized before the result is checked, because WriteFailed closes the database and
  // sqlite3_close refuses while a statement is open.
  sqlite3_finalize(st);
  // An insert returns no rows, so success is SQLITE_DONE, not SQLITE_OK.
  if (rc != SQLITE_DONE) WriteFailed(sqlite3_errmsg(db_));
}

void AnalyticsBackend::SetUserProperty(const std::string& name, const std::string& value) {
  userProperties_[name] = value;
  if (!db_) return;
  sqlite3_stmt* st = nullptr;
  // The conflict clause relies on name being the table's primary key: setting a property twice
  // leaves one row with the later value.
  if (sqlite3_prepare_v2(db_, "INSERT INTO user_properties(name, value) VALUES(?, ?) "
                              "ON CONFLICT(name) DO UPDATE SET value = excluded.value",
                         -1, &st, nullptr) != SQLITE_OK) {
    WriteFailed(sqlite3_errmsg(db_));
    return;
  }
  sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, value.c_str(), -1, SQLITE_TRANSIENT);
  const int rc = sqlite3_step(st);
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) WriteFailed(sqlite3_errmsg(db_));
}

// The swap empties sent_, so each event is handed out once; rows in the database stay.
std::vector<SentEvent> AnalyticsBackend::TakeSent() {
  std::vector<SentEvent> out;
  out.swap(sent_);
  return out;
}

// Merges into the earlier defaults: a repeated key takes the new value and keys not mentioned
// stay.
void AnalyticsBackend::SetDefaults(const std::map<std::string, json>& defaults) {
  for (const auto& [k, v] : defaults) defaults_[k] = v;
}

// Runs on a worker thread, so it works from its argument alone and returns errors in the outcome
// for the main thread to log.
AnalyticsBackend::FetchOutcome AnalyticsBackend::ReadConfigFile(const std::filesystem::path& file) {
  FetchOutcome out;
  if (file.empty()) {
    out.error = "no remote configuration file is set";
    return out;
  }
  std::string text, why;
  if (!ReadRegularFile(file, text, why)) {
    out.error = file.string() + ": " + why;
    return out;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
  // catches.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    out.error = file.string() + ": not a JSON object of keys and values";
    return out;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it->is_object() || it->is_array()) {
      // One nested value rejects the whole file: ok stays false and the values gathered so far go
      // unused.
      out.error = file.string() + ": key \"" + it.key() + "\" must be a number, text or true/false";
      return out;
    }
    out.values[it.key()] = *it;
  }
  out.ok = true;
  return out;
}

void AnalyticsBackend::FetchAsync(double /*cacheExpirationSeconds*/, std::function<void(const FetchTask&)> done) {
  engine::Engine& e = engine::Engine::Current();
  const double now = e.GetTime().realTime;
  if (fetching_) {
    info_.status = LastFetchStatus::Pending;
    // A call during a running fetch starts no second read. It gets its own answer from a timer
    // while the first fetch carries on.
    After(0, [this, done] { if (done) done(FetchTask{false, false, true}); });
    return;
  }
  fetching_ = true;
  info_.status = LastFetchStatus::Pending;
  const bool online = engine::Connectivity::IsConnected();
  // The file is read off the main thread; its answer is taken up on the main thread.
  auto read = std::make_shared<std::future<FetchOutcome>>(
      std::async(std::launch::async, &AnalyticsBackend::ReadConfigFile, settings_.remoteConfigFile));
  // The future sits behind a shared pointer because std::function needs a copyable callable and a
  // future can only be moved.
  After(settings_.fetchSeconds, [this, read, online, now, done = std::move(done)] {
    // Cleared before done runs, so the callback may start another fetch.
    fetching_ = false;
    // Waits here if the file is still being read when the delay is over.
    FetchOutcome outcome = read->get();
    FetchTask task;
    // Throttling is tested first and so wins over being offline or a bad file. Its end counts from
    // the request, not the answer: asked at 100 with 60 seconds of throttling, it ends at 160.
    if (!settings_.fetchFailure.empty() && settings_.fetchFailure == "throttled") {
      info_.status = LastFetchStatus::Failure;
      info_.reason = FetchFailureReason::Throttled;
      info_.throttledEndTime = now + settings_.throttleSeconds;
      task.faulted = true;
    } else if (!online || settings_.fetchFailure == "error" || !outcome.ok) {
      if (online && !outcome.ok) engine::Log::Error("Remote configuration: " + outcome.error);
      info_.status = LastFetchStatus::Failure;
      info_.reason = FetchFailureReason::Error;
      task.faulted = true;
    } else {
      // Replaces the earlier fetch as a whole, so a key gone from the file falls back to its
      // default after the next Activate.
      fetched_ = std::move(outcome.values);
      fetchedPending_ = true;
      info_.status = LastFetchStatus::Success;
      info_.fetchTime = engine::Engine::Current().GetTime().realTime;
      task.completed = true;
    }
    if (done) done(task);
  });
}

// Returns true once per successful fetch; if two fetches finish before it is called, only the
// later one's values are taken.
bool AnalyticsBackend::Activate() {
  if (!fetchedPending_) return false;
  active_ = fetched_;
  fetchedPending_ = false;
  return true;
}

ConfigValue AnalyticsBackend::GetValue(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return {it->second};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second};
  return {};
}

void AnalyticsBackend::OnShutdown() { *alive_ = false; }

}  // namespace sdk
