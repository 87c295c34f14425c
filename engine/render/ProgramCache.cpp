/*
 * Keeps linked GL programs on disk as driver binaries, so a later start can load them instead of
 * compiling. The constructor queries GL, so a context must be current; it enables the cache once
 * the driver offers a binary format and the folder is usable. Key hashes the driver and the source
 * pieces into the number that names an entry for Load and Store. Load returns 0 for an absent or
 * refused entry, leaving the caller to compile, and a failed write in Store turns the cache off
 * for the run.
 */
#include "engine/render/ProgramCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Opens each entry. A change to the layout Store writes needs a new value here, or old files could
// be read with the wrong fields.
constexpr char kMagic[8] = {'G', 'L', 'P', 'R', 'O', 'G', '1', '\n'};

// Passing an earlier result as h continues that hash, which is how Key chains its pieces.
uint64_t Fnv(const void* data, size_t n, uint64_t h = 1469598103934665603ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

std::string Hex(uint64_t v) {
  char s[17];
  std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(v));
  return s;
}

// Each missing folder of `dir` is made 0700: the cache is the user's alone.
bool MakePrivateDirs(const fs::path& dir, std::string* why) {
  fs::path path;
  for (const fs::path& part : dir) {
    path /= part;
    if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) continue;
    *why = std::strerror(errno);
    return false;
  }
  // mkdir reports EEXIST for a plain file too, so the loop alone does not prove that dir is a
  // folder.
  if (!fs::is_directory(dir)) {
    *why = "not a folder";
    return false;
  }
  return true;
}

// Copies the raw bytes in the machine's own byte order, so T must be a plain value without
// pointers.
template <typename T>
void Put(std::string& out, const T& v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

template <typename T>
bool Take(const std::string& in, size_t& at, T& v) {
  // at never passes the end, so the subtraction cannot wrap. On failure both at and v are left as
  // they were.
  if (in.size() - at < sizeof v) return false;
  std::memcpy(&v, in.data() + at, sizeof v);
  at += sizeof v;
  return true;
}

}  // namespace

ProgramCache::ProgramCache(fs::path dir) : dir_(std::move(dir)) {
  if (dir_.empty()) return;
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  if (formats <= 0) return;  // the driver keeps no binaries: compile every start
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  driver_ = std::string(renderer ? renderer : "") + " | " + (version ? version : "");
  std::string why;
  if (!MakePrivateDirs(dir_, &why)) {
    Log::Warning("Renderer: cannot use the program cache folder " + dir_.string() + " (" + why +
                 "); programs are compiled at every start");
    return;
  }
  enabled_ = true;
}

uint64_t ProgramCache::Key(std::initializer_list<const char*> pieces) const {
  // Starting from the driver text gives a changed driver other file names, so its old entries are
  // normally just not found.
  uint64_t h = Fnv(driver_.data(), driver_.size());
  for (const char* p : pieces) {
    const char* s = p ? p : "";
    h = Fnv(s, std::strlen(s) + 1, h);  // the terminator keeps "ab"+"c" apart from "a"+"bc"
  }
  return h;
}

fs::path ProgramCache::EntryPath(uint64_t key) const { return dir_ / (Hex(key) + ".program"); }

GLuint ProgramCache::Load(uint64_t key) {
  if (!enabled_) return 0;
  const fs::path path = EntryPath(key);
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;  // not cached yet
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto refuse = [&](const std::string& why) -> GLuint {
    ++counts_.refused;
    Log::Warning("Renderer: program cache entry " + path.string() + " ignored (" + why + "); compiling it again");
    return 0;
  };
  size_t at = 0;
  char magic[sizeof kMagic];
  uint32_t driverLen = 0, format = 0;
  uint64_t storedKey = 0, length = 0, sum = 0;
  if (!Take(data, at, magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return refuse("not a program cache entry");
  if (!Take(data, at, driverLen) || data.size() - at < driverLen) return refuse("cut short");
  const std::string driver = data.substr(at, driverLen);
  at += driverLen;
  if (!Take(data, at, storedKey) || !Take(data, at, format) || !Take(data, at, length) || !Take(data, at, sum))
    return refuse("cut short");
  // The file name already carries the key; this catches a renamed or copied file and keys that
  // collide between drivers.
  if (driver != driver_ || storedKey != key) return refuse("made for another driver or other sources");
  // Checked before the checksum, so hashing length bytes cannot read past the data.
  if (data.size() - at != length) return refuse("cut short or overlong");
  if (length == 0 || Fnv(data.data() + at, length) != sum) return refuse("checksum mismatch");
  GLuint program = glCreateProgram();
  glProgramBinary(program, GLenum(format), data.data() + at, GLsizei(length));
  GLint ok = 0;
  // A binary the driver rejects shows up as a failed link. The loop below also drains the GL
  // errors and counts any as failure, even one left by an earlier call.
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  while (glGetError() != GL_NO_ERROR) ok = 0;
  if (!ok) {
    glDeleteProgram(program);
    return refuse("the driver refused it");
  }
  ++counts_.loaded;
  return program;
}

void ProgramCache::Store(uint64_t key, GLuint program) {
  if (!enabled_) return;
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  std::vector<char> binary(static_cast<size_t>(length));
  GLenum format = 0;
  GLsizei got = 0;
  glGetProgramBinary(program, length, &got, &format, binary.data());
  if (glGetError() != GL_NO_ERROR || got <= 0) return;
  std::string out(kMagic, sizeof kMagic);
  // The order and widths from here on must match the Take calls in Load; the casts fix the widths.
  Put(out, uint32_t(driver_.size()));
  out += driver_;
  Put(out, key);
  Put(out, uint32_t(format));
  Put(out, uint64_t(got));
  Put(out, Fnv(binary.data(), size_t(got)));
  out.append(binary.data(), size_t(got));

  const fs::path path = EntryPath(key);
  // Written under a per-process name in the same folder and then renamed, so a reader finds the
  // old entry or the complete new one, not half a file.
  const fs::path temp = path.string() + ".tmp" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool ok = fd >= 0;
  for (size_t done = 0; ok && done < out.size();) {
    const ssize_t n = ::write(fd, out.data() + done, out.size() - done);
    // An interrupted write is retried and a partial one continues from done; a return of 0 counts
    // as failure, so the loop cannot spin.
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += size_t(n);
  }
  // Closed after a failed write too, and an error reported only on closing also keeps the file
  // from being renamed into place.
  if (fd >= 0 && ::close(fd) != 0) ok = false;
  if (ok && std::rename(temp.c_str(), path.c_str()) == 0) {
    ++counts_.stored;
    return;
  }
  // Read before unlink, which may overwrite errno.
  const std::string why = std::strerror(errno);
  ::unlink(temp.c_str());
  Log::Warning("Renderer: cannot write the program cache entry " + path.string() + " (" + why +
               "); the cache is left alone for this run");
  // Stops Load as well as Store, so a full disk gives one warning instead of one per program.
  enabled_ = false;
}

}  // namespace engine
