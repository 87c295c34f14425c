/*
 * Keeps integer and string preferences in memory, backed by one SQLite table. Open loads the rows
 * into values_, which answers the getters; setters and deletes change it and note the key in
 * changed_, while cleared_ stands for a wipe that comes before those notes. Save writes the notes
 * in one transaction and forgets them once it commits. A file found damaged, at Open or during a
 * save, is kept aside and rebuilt from values_. If no file can be opened, db_ stays null and the
 * values live in memory only.
 */
#include "engine/core/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Kind column: 0 integer, 1 string.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "ival INTEGER, sval TEXT)";

bool Exec(sqlite3* db, const char* sql, std::string* error = nullptr) {
  char* msg = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
  if (rc != SQLITE_OK) {
    // SQLite allocates the message, so it goes back through sqlite3_free, which accepts null.
    if (error) *error = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    return false;
  }
  return true;
}

// Expects a primary code, already masked with 0xff. A save rebuilds the file for these two codes
// only, while the failed() helper in Load counts every code that IsPassing rejects as damage.
bool IsDamage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

// Failures of the moment (another process holds a lock, the disk is full, no permission): the
// file may be sound, so it must not be set aside.
bool IsPassing(int code) {
  switch (code) {
    case SQLITE_BUSY: case SQLITE_LOCKED: case SQLITE_NOMEM: case SQLITE_IOERR: case SQLITE_FULL:
    case SQLITE_CANTOPEN: case SQLITE_READONLY: case SQLITE_PERM: case SQLITE_AUTH:
      return true;
    default:
      return false;
  }
}

// Creates the file private to its user, or makes an existing one so. A link planted at its name
// is not followed.
bool MakePrivateFile(const fs::path& file) {
  // On a link, open fails with ELOOP, which Load turns into its own message. The mode given here
  // counts only for a new file, hence the fchmod for one that exists.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  ::fchmod(fd, 0600);
  ::close(fd);
  return true;
}

// An existing folder of ours that others may read or enter is made private too; one we do not own
// (a shared folder) is left as it is.
void MakeFolderPrivate(const fs::path& dir) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return;
  // Takes rights away and adds none: 0755 becomes 0700, 0550 becomes 0500.
  if ((st.st_mode & 077) != 0) ::chmod(dir.c_str(), st.st_mode & 0700);
}

}  // namespace

PreferenceStore::~PreferenceStore() { Close(); }

void PreferenceStore::Close() {
  // sqlite3_close refuses while a statement is still open, so Load and WriteChanges finalize
  // theirs before they return.
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool PreferenceStore::Open(const fs::path& file) {
  // Everything from an earlier file is dropped, unsaved changes included, so a caller that wants
  // them kept saves first.
  Close();
  file_ = file;
  setAside_.reset();
  values_.clear();
  changed_.clear();
  cleared_ = false;
  dirty_ = false;
  std::error_code ec;
  if (file.has_parent_path() && !fs::exists(file.parent_path(), ec)) {
    fs::create_directories(file.parent_path(), ec);
    if (!ec) fs::permissions(file.parent_path(), fs::perms::owner_all, ec);
  } else if (file.has_parent_path()) {
    MakeFolderPrivate(file.parent_path());
  }
  if (ec) {
    Log::Error("Preference store: cannot create the folder " + file.parent_path().string() + ": " + ec.message());
    return false;
  }
  std::string why;
  LoadResult loaded = Load(why);
  if (loaded == LoadResult::Ok) return true;
  // Only damage leads to a replacement; an unusable file is left untouched. Rows read before the
  // damage showed are still in values_ and go into the new file.
  if (loaded == LoadResult::Damaged && ReplaceDamagedFile(why)) return true;
  Log::Error("Preference store: cannot open " + file.string() + (why.empty() ? "" : " (" + why + ")") +
             "; values will not be kept");
  Close();
  return false;
}

bool PreferenceStore::OpenFile(const fs::path& file) {
  if (!MakePrivateFile(file)) return false;
  // There is no create flag because MakePrivateFile has just made the file with its narrow rights.
  // Even a failed open can leave a handle behind, which Close releases.
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
    Close();
    return false;
  }
  // Waits up to two seconds for another process's lock before giving SQLITE_BUSY.
  sqlite3_busy_timeout(db_, 2000);
  return true;
}

PreferenceStore::LoadResult PreferenceStore::Load(std::string& why) {
  std::error_code ec;
  // Asked before OpenFile, which would create a missing file and make every file look old.
  const bool existed = fs::exists(fs::symlink_status(file_, ec));
  if (!OpenFile(file_)) {
    why = errno == ELOOP ? "it is a symbolic link, which is not followed"
                         : std::error_code(errno, std::generic_category()).message();
    return LoadResult::Unusable;
  }
  auto failed = [&] {
    if (why.empty()) why = sqlite3_errmsg(db_);
    // The mask strips SQLite's extended codes to the primary one: 266, a read error, becomes 10,
    // SQLITE_IOERR.
    return IsPassing(sqlite3_errcode(db_) & 0xff) ? LoadResult::Unusable : LoadResult::Damaged;
  };
  // This setting belongs to the connection, not the file, so it is repeated after each open.
  if (!Exec(db_, "PRAGMA synchronous=FULL", &why)) return failed();
  // A file we did not just make holds the table from its first open on; one without it (empty, a
  // few bytes, another database) is not a store to start over in without a word.
  if (existed) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1, &st,
                           nullptr) != SQLITE_OK)
      return failed();
    const int step = sqlite3_step(st);
    sqlite3_finalize(st);
    if (step == SQLITE_DONE) {
      const auto size = fs::file_size(file_, ec);
      why = ec ? "no preference table" : size == 0 ? "an empty file" : "no preference table in its " + std::to_string(size) + " bytes";
      return LoadResult::Damaged;
    }
    if (step != SQLITE_ROW) return failed();
  }
  if (!Exec(db_, kSchema, &why)) return failed();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, ival, sval FROM prefs", -1, &st, nullptr) != SQLITE_OK)
    return failed();
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (!k) {
      // Reading goes on to rescue the other rows; the reason left in why turns the result into
      // Damaged after the loop.
      why = "a value without a key";
      continue;
    }
    // The byte count is asked after the text, as it refers to the form last fetched, and it keeps
    // keys with a zero byte whole.
    std::string key(k, size_t(sqlite3_column_bytes(st, 0)));
    int kind = sqlite3_column_int(st, 1);
    if (kind == 0) {
      if (sqlite3_column_type(st, 2) != SQLITE_INTEGER) {
        Log::Warning("Preference store: the value of \"" + key + "\" is not an integer; ignoring it");
        continue;
      }
      const int64_t v = sqlite3_column_int64(st, 2);
      if (v < INT_MIN || v > INT_MAX) {
        // 3000000000 is read as 2147483647. changed_ is not touched, so the row itself keeps the
        // wide number until the key or the whole file is written again.
        const int clamped = v < 0 ? INT_MIN : INT_MAX;
        Log::Warning("Preference store: the value of \"" + key + "\" (" + std::to_string(v) +
                     ") is beyond the 32-bit range; reading it as " + std::to_string(clamped));
        values_[key] = clamped;
      } else {
        values_[key] = int(v);
      }
    } else if (kind == 1) {
      const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
      values_[key] = s ? std::string(s, size_t(sqlite3_column_bytes(st, 3))) : std::string();
    } else {
      Log::Warning("Preference store: the value of \"" + key + "\" has an unknown kind " + std::to_string(kind) +
                   "; ignoring it");
    }
  }
  // The loop stopped on an error instead of the last row. A passing one leaves the file alone; any
  // other falls through to Damaged, with the rows read so far kept.
  if (rc != SQLITE_DONE) {
    why = sqlite3_errmsg(db_);
    if (IsPassing(rc & 0xff)) {
      sqlite3_finalize(st);
      return LoadResult::Unusable;
    }
  }
  sqlite3_finalize(st);
  if (!why.empty()) return LoadResult::Damaged;
  // A damaged index still reads; every later commit would fail, so find it now.
  if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &st, nullptr) != SQLITE_OK) return failed();
  if (int step = sqlite3_step(st); step != SQLITE_ROW && IsPassing(step & 0xff)) {
    why = sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    return LoadResult::Unusable;
  } else if (step == SQLITE_ROW) {
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    // A sound database answers with the single row "ok"; otherwise the row describes the first
    // problem, and its line breaks are flattened to keep the log entry on one line.
    if (!verdict || std::string(verdict) != "ok") {
      why = verdict ? verdict : "integrity check failed";
      for (char& c : why)
        if (c == '\n') c = ' ';
    }
  } else {
    why = sqlite3_errmsg(db_);
  }
  sqlite3_finalize(st);
  return why.empty() ? LoadResult::Ok : LoadResult::Damaged;
}

// Rebuilds the file from values_. On success db_ is open on the new file; on failure it is closed.
bool PreferenceStore::ReplaceDamagedFile(const std::string& why) {
  Close();
  // The new file is written beside the old one and renamed over it: a kill at any moment leaves
  // either the damaged file (set aside again at the next start) or the complete new one.
  fs::path fresh = file_;
  fresh += ".new";
  std::error_code ec;
  // Leftovers of a replacement that was cut short: an old journal could otherwise be played into
  // the fresh file.
  for (const char* suffix : {"", "-journal"}) {
    fs::path p = fresh;
    p += suffix;
    fs::remove(p, ec);
  }
  // Nothing is replaced unless the damaged file has first been kept under another name.
  if (fs::exists(file_, ec) && !SetAsideBrokenFile(why)) return false;
  auto fail = [&](const std::string& what) {
    Log::Error("Preference store: cannot write a new " + file_.string() + ": " + what);
    Close();
    return false;
  };
  if (!OpenFile(fresh)) return fail(std::error_code(errno, std::generic_category()).message());
  std::string err;
  if (!Exec(db_, "PRAGMA synchronous=FULL", &err) || !Exec(db_, kSchema, &err)) return fail(err);
  // The new file gets every value known now, saved or not.
  changed_.clear();
  for (auto& [key, value] : values_) changed_[key] = true;
  // The new table starts empty, so an earlier DeleteAll needs no DELETE here.
  cleared_ = false;
  dirty_ = true;
  int code = 0;
  if (!WriteChanges(err, code)) return fail(err);
  // SQLite derives the journal's name from the path it opened, so the connection is closed before
  // the rename and opened again under the final name.
  Close();
  fs::rename(fresh, file_, ec);
  if (ec) return fail(ec.message());
  if (!OpenFile(file_) || !Exec(db_, "PRAGMA synchronous=FULL", &err))
    return fail(err.empty() ? std::error_code(errno, std::generic_category()).message() : err);
  return true;
}

bool PreferenceStore::SetAsideBrokenFile(const std::string& why) {
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch()).count();
  fs::path base = file_;
  // For a file "p" and second 1000 the names tried are "p.broken-1000", then "p.broken-1000-2" and
  // so on.
  base += ".broken-" + std::to_string(stamp);
  std::error_code ec;
  // A name counts as taken even if only a side file of it remains: that stray journal would be
  // read as part of the new copy, or be overwritten by the renames below.
  auto sideTaken = [&](const fs::path& p) {
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
      fs::path q = p;
      q += suffix;
      if (fs::exists(fs::symlink_status(q, ec))) return true;
    }
    return false;
  };
  // A hard link never replaces an existing name, so no earlier copy is overwritten; the
  // damaged file itself stays in place until the new one is renamed over it.
  fs::path aside;
  std::string failure;
  for (int n = 1; n < 1000; ++n) {
    fs::path candidate = base;
    if (n > 1) candidate += "-" + std::to_string(n);
    if (sideTaken(candidate)) continue;
    if (::link(file_.c_str(), candidate.c_str()) == 0) {
      aside = candidate;
      break;
    }
    // Another file has the name already; try the next number.
    if (errno == EEXIST) continue;
    // No hard links here (some file systems): copy, still refusing to overwrite.
    if (fs::copy_file(file_, candidate, fs::copy_options::none, ec)) {
      aside = candidate;
      break;
    }
    if (fs::exists(fs::symlink_status(candidate, ec))) continue;
    failure = ec.message();
    break;
  }
  if (aside.empty()) {
    Log::Error("Preference store " + file_.string() + " is damaged (" + why + ") and could not be kept aside: " +
               (failure.empty() ? "no free name" : failure));
    return false;
  }
  // Its journal belongs to the damaged file: it must never be played into the new one.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    fs::path side = file_;
    side += suffix;
    if (fs::exists(side, ec)) {
      fs::path sideAside = aside;
      sideAside += suffix;
      fs::rename(side, sideAside, ec);
    }
  }
  setAside_ = aside;
  Log::Error("Preference store " + file_.string() + " is damaged (" + why + "); kept as " + aside.string() +
             ", going on with the " + std::to_string(values_.size()) + " values read from it");
  return true;
}

bool PreferenceStore::KeepAside(const std::string& why) {
  std::lock_guard lock(mutex_);
  // One copy per Open is enough, so a repeated call succeeds without doing anything.
  // ReplaceDamagedFile takes no lock itself; here and in SaveLocked the mutex is already held.
  if (setAside_) return true;
  if (!db_) return false;
  return ReplaceDamagedFile(why);
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // No conversion between kinds: a string stored under the key, even "5", gives the default.
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
  std::lock_guard lock(mutex_);
  values_[key] = value;
  // True means write the key, false means delete it. The last note for a key wins, so many sets
  // cost one row at the next save.
  changed_[key] = true;
  dirty_ = true;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return defaultValue;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  values_[key] = value;
  changed_[key] = true;
  dirty_ = true;
}

void PreferenceStore::DeleteKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  // A key that is not in values_ leaves nothing to save.
  if (values_.erase(key)) {
    changed_[key] = false;
    dirty_ = true;
  }
}

void PreferenceStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
  // The wipe covers the earlier notes. They also have to go because WriteChanges looks up each key
  // marked true in values_, and at() throws for a missing one.
  changed_.clear();
  cleared_ = true;
  dirty_ = true;
}

bool PreferenceStore::Save() {
  std::lock_guard lock(mutex_);
  return SaveLocked();
}

bool PreferenceStore::SaveFromAnotherThread(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_, std::defer_lock);
  // Gives up after the wait instead of blocking; the changes stay noted for a later save.
  if (!lock.try_lock_for(wait)) return false;
  return SaveLocked();
}

bool PreferenceStore::SaveLocked() {
  // Tested before db_, so with nothing to write a save succeeds even without an open file.
  if (!dirty_) return true;
  if (!db_) return false;
  std::string err;
  int code = 0;
  if (WriteChanges(err, code)) return true;
  // The rebuild writes all of values_, including the changes that just failed, so its success
  // counts as a save.
  if (IsDamage(code) && ReplaceDamagedFile(err)) return true;
  Log::Error("Preference store: save failed: " + err);
  return false;
}

bool PreferenceStore::WriteChanges(std::string& err, int& code) {
  // Every failure carries a reason, even where SQLite gives no message of its own.
  auto fail = [&] {
    code = sqlite3_errcode(db_) & 0xff;
    if (err.empty()) err = sqlite3_errmsg(db_);
    // "not an error" is SQLite's text for SQLITE_OK, useless as a reason.
    if (err.empty() || err == "not an error") err = "unknown SQLite failure (code " + std::to_string(code) + ")";
    return false;
  };
  // Takes the write lock at once, so a file locked by another process fails here, before any
  // change is made.
  if (!Exec(db_, "BEGIN IMMEDIATE", &err)) return fail();
  bool ok = true;
  // The wipe runs ahead of the notes, so keys set after DeleteAll survive.
  if (cleared_) ok = Exec(db_, "DELETE FROM prefs", &err);
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  ok = ok && sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, kind, ival, sval) VALUES (?, ?, ?, ?)", -1,
                                &put, nullptr) == SQLITE_OK;
  ok = ok && sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr) == SQLITE_OK;
  for (auto& [key, present] : changed_) {
    if (!ok) break;
    sqlite3_stmt* st = present ? put : del;
    // A statement that has been stepped must be reset before new values can be bound.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    sqlite3_bind_text(st, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    if (present) {
      const Value& v = values_.at(key);
      if (auto* i = std::get_if<int>(&v)) {
        // The integer 5 becomes kind 0, ival 5, sval null; the string "x" becomes kind 1, ival
        // null, sval "x".
        sqlite3_bind_int(st, 2, 0);
        sqlite3_bind_int64(st, 3, *i);
        sqlite3_bind_null(st, 4);
      } else {
        const auto& s = std::get<std::string>(v);
        sqlite3_bind_int(st, 2, 1);
        sqlite3_bind_null(st, 3);
        sqlite3_bind_text(st, 4, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
      }
    }
    ok = sqlite3_step(st) == SQLITE_DONE;
  }
  // The reason is read before ROLLBACK, which would replace the connection's last error.
  if (!ok) fail();
  sqlite3_finalize(put);
  sqlite3_finalize(del);
  if (ok && Exec(db_, "COMMIT", &err)) {
    // Forgotten only after the commit, so a failed save keeps its notes for the next try.
    changed_.clear();
    cleared_ = false;
    dirty_ = false;
    return true;
  }
  if (ok) fail();
  Exec(db_, "ROLLBACK");
  return false;
}

}  // namespace engine
