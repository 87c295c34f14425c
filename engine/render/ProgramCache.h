#pragma once
// Linked GL programs kept on disk between runs, where the driver hands out program binaries: a
// start then loads each program instead of compiling and linking its sources. One file a program,
// named by a hash of the driver's name and version and the program's sources; written to a
// temporary file and renamed, so a crash never leaves half a file under the real name. An entry
// that is corrupt or that the driver refuses is ignored with one log line and compiled again.
#include <epoxy/gl.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace engine {

class ProgramCache {
 public:
  // With the GL context current. `dir` empty, or a driver without binary formats: no cache.
  // The folder (and any missing parent) is made private to the user (0700).
  explicit ProgramCache(std::filesystem::path dir);

  bool Enabled() const { return enabled_; }
  // The key of a program made of these source pieces (null pieces count as empty), on this driver.
  uint64_t Key(std::initializer_list<const char*> pieces) const;
  // A linked program from the entry of `key`, or 0 when there is none or it cannot be used.
  GLuint Load(uint64_t key);
  // Keeps the binary of linked `program` under `key` (linked with the retrievable hint).
  void Store(uint64_t key, GLuint program);
  std::filesystem::path EntryPath(uint64_t key) const;

  // What this cache did since it was made: programs loaded, written, and entries refused.
  struct Counts {
    int loaded = 0, stored = 0, refused = 0;
  };
  const Counts& counts() const { return counts_; }

 private:
  std::filesystem::path dir_;
  std::string driver_;  // renderer and version strings of the context
  bool enabled_ = false;
  Counts counts_;
};

}  // namespace engine
