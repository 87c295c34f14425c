#pragma once
// The key-value preference store: integers and strings, kept in memory and written to one
// SQLite file by Save(). Every saved value survives a kill of the process. A file that cannot
// be read, fails its integrity check or fails a commit as damaged is set aside (renamed, never
// overwritten) with one error line, and replaced by a new file holding the values read so far.
// The file is private to its user (0600).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

class PreferenceStore {
 public:
  using Value = std::variant<int, std::string>;

  PreferenceStore() = default;
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Opens (or creates) the store file and loads it. False when the folder is unusable; a
  // damaged file is set aside and the store goes on with what could be read (returns true).
  bool Open(const std::filesystem::path& file);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  const std::filesystem::path& File() const { return file_; }
  // Where a broken file was last moved to (at Open or at a failed commit).
  const std::optional<std::filesystem::path>& SetAside() const { return setAside_; }

  // Sets the file aside as a damaged one would be (one error line giving the reason) and goes on
  // in a new file with every value known. For a file whose contents contradict themselves; does
  // nothing when it was already set aside since Open. False when nothing could be set aside.
  bool KeepAside(const std::string& why);

  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const { return values_.contains(key); }
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes every change since the last save in one transaction. False on a write failure.
  bool Save();
  // Save from another thread while the owner may be stuck in a frame: waits at most `wait` for
  // a change under way, false when it did not end (nothing written then).
  bool SaveFromAnotherThread(std::chrono::milliseconds wait);
  bool HasUnsavedChanges() const { return dirty_; }

  const std::map<std::string, Value>& Values() const { return values_; }

 private:
  enum class LoadResult { Ok, Damaged, Unusable };
  LoadResult Load(std::string& why);
  bool OpenFile(const std::filesystem::path& file);
  // Moves the damaged file aside and writes what is in memory into a new one.
  bool ReplaceDamagedFile(const std::string& why);
  bool SetAsideBrokenFile(const std::string& why);
  bool WriteChanges(std::string& err, int& code);
  bool SaveLocked();

  std::filesystem::path file_;
  std::optional<std::filesystem::path> setAside_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
  bool cleared_ = false;  // DeleteAll since the last save
  std::map<std::string, bool> changed_;  // key -> still present
  // Held by every change and save: only an emergency save comes from another thread.
  std::timed_mutex mutex_;
};

}  // namespace engine
