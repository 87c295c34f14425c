#include "engine/core/PreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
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
    if (error) *error = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    return false;
  }
  return true;
}

}  // namespace

PreferenceStore::~PreferenceStore() { Close(); }

void PreferenceStore::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool PreferenceStore::Open(const fs::path& file) {
  Close();
  file_ = file;
  setAside_.reset();
  values_.clear();
  changed_.clear();
  cleared_ = false;
  dirty_ = false;
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) {
    Log::Error("Preference store: cannot create the folder " + file.parent_path().string() + ": " + ec.message());
    return false;
  }
  if (Load()) return true;
  // The file exists but is not a store we can read: keep it aside, start afresh.
  Close();
  if (fs::exists(file, ec)) {
    SetAsideBrokenFile("unreadable");
    values_.clear();
    if (sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
        Exec(db_, kSchema)) {
      return true;
    }
  }
  Log::Error("Preference store: cannot open " + file.string() + "; values will not be kept");
  Close();
  return false;
}

bool PreferenceStore::Load() {
  if (sqlite3_open_v2(file_.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return false;
  sqlite3_busy_timeout(db_, 2000);
  std::string err;
  if (!Exec(db_, "PRAGMA synchronous=FULL", &err)) return false;
  if (!Exec(db_, kSchema, &err)) return false;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, ival, sval FROM prefs", -1, &st, nullptr) != SQLITE_OK) return false;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    int kind = sqlite3_column_int(st, 1);
    if (kind == 0) {
      values_[key] = int(sqlite3_column_int64(st, 2));
    } else {
      const unsigned char* s = sqlite3_column_text(st, 3);
      values_[key] = std::string(s ? reinterpret_cast<const char*>(s) : "");
    }
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}

void PreferenceStore::SetAsideBrokenFile(const std::string& why) {
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch()).count();
  fs::path aside = file_;
  aside += ".broken-" + std::to_string(stamp);
  std::error_code ec;
  fs::rename(file_, aside, ec);
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    fs::path side = file_;
    side += suffix;
    if (fs::exists(side, ec)) {
      fs::path sideAside = aside;
      sideAside += suffix;
      fs::rename(side, sideAside, ec);
    }
  }
  if (ec) {
    Log::Error("Preference store " + file_.string() + " is " + why + " and could not be moved aside: " + ec.message());
    return;
  }
  setAside_ = aside;
  Log::Error("Preference store " + file_.string() + " is " + why + "; kept as " + aside.string() +
             ", starting with an empty store");
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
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
  values_[key] = value;
  changed_[key] = true;
  dirty_ = true;
}

void PreferenceStore::DeleteKey(const std::string& key) {
  if (values_.erase(key)) {
    changed_[key] = false;
    dirty_ = true;
  }
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  changed_.clear();
  cleared_ = true;
  dirty_ = true;
}

bool PreferenceStore::Save() {
  if (!dirty_) return true;
  if (!db_) return false;
  std::string err;
  if (!Exec(db_, "BEGIN IMMEDIATE", &err)) {
    Log::Error("Preference store: save failed: " + err);
    return false;
  }
  bool ok = true;
  if (cleared_) ok = Exec(db_, "DELETE FROM prefs", &err);
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  ok = ok && sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, kind, ival, sval) VALUES (?, ?, ?, ?)", -1,
                                &put, nullptr) == SQLITE_OK;
  ok = ok && sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr) == SQLITE_OK;
  for (auto& [key, present] : changed_) {
    if (!ok) break;
    sqlite3_stmt* st = present ? put : del;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    sqlite3_bind_text(st, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    if (present) {
      const Value& v = values_.at(key);
      if (auto* i = std::get_if<int>(&v)) {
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
    if (!ok) err = sqlite3_errmsg(db_);
  }
  sqlite3_finalize(put);
  sqlite3_finalize(del);
  if (ok && Exec(db_, "COMMIT", &err)) {
    changed_.clear();
    cleared_ = false;
    dirty_ = false;
    return true;
  }
  Exec(db_, "ROLLBACK");
  Log::Error("Preference store: save failed: " + err);
  return false;
}

}  // namespace engine
