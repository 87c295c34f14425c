// Linked programs kept between runs: a second context loads them, and a damaged entry costs one
// log line and a compile, never a crash or a wrong picture.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The counts below are compared with this exactly, so it has to change whenever the renderer gains
// or loses a cached program.
constexpr int kPrograms = 6;  // toon, unlit, outline, sprite, interface, full screen

// The process id keeps test runs at the same time apart. Leftovers are removed but the folder is
// not created, so the cache has to make it itself.
fs::path TempDir(const std::string& name) {
  fs::path d = fs::temp_directory_path() / ("mb-progcache-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(d);
  return d;
}

// The order of the entries is unspecified, so callers may only count them or treat them all alike.
std::vector<fs::path> Entries(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& f : fs::directory_iterator(dir)) out.push_back(f.path());
  return out;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the file is complete when this
// returns.
void WriteAll(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary | std::ios::trunc) << s; }

// An engine on the shared window with the cache in `dir`, drawing a red cube; its centre pixel.
struct CachedFrame {
  // The engine lives as long as the frame, so the inner blocks in the tests end one engine before
  // the next one starts.
  Engine e;
  GLRenderer::ProgramCacheCounts counts;
  glm::u8vec4 centre{0};
  // False only without any GL context; a renderer that fails on it is the test's failure.
  bool Run(const fs::path& dir, std::string* why) {
    if (!engine::testing::SharedWindow(why)) return false;
    // Has to be set before the renderer is attached, so that the renderer finds the folder when it
    // starts.
    e.System<RenderSystem>().programCacheDir = dir;
    std::string error;
    if (!engine::testing::AttachGL(e, &error)) {
      ADD_FAILURE() << "the renderer did not start: " << error;
      // Returning true keeps the macro from turning the failure just recorded into a skip.
      return true;
    }
    SceneObject* c = e.CreateObject("Main Camera");
    c->SetTag("MainCamera");
    c->GetTransform().SetPosition({0, 0, -4});
    c->GetTransform().LookAt({0, 0, 0});
    // The blue background makes a red centre pixel proof that the cube was drawn and not merely
    // the clear colour.
    c->AddComponent<Camera>()->clearColor = {0, 0, 1, 1};
    e.CreateObject("cube")->AddComponent<MeshRenderer>(Mesh::Box(glm::vec3(1)), Material::CreateUnlit({1, 0, 0, 1}));
    Image img;
    EXPECT_TRUE(e.System<RenderSystem>().RenderToImage(nullptr, {32, 32}, img, false, &error)) << error;
    // If rendering failed, the centre stays zero and the colour checks in the tests fail too.
    if (img.Width() == 32) centre = img.Get(16, 16);
    counts = e.System<RenderSystem>().ProgramCacheCounts();
    return true;
  }
};

// A macro because GTEST_SKIP returns from the function it stands in, which must be the test body
// itself. The do-while makes it a single statement.
#define MB_RUN_OR_SKIP(frame, dir)                              \
  do {                                                          \
    std::string why_;                                           \
    if (!(frame).Run(dir, &why_)) GTEST_SKIP() << "no GL: " << why_; \
  } while (0)

}  // namespace

TEST(ProgramCache, SecondStartLoadsEveryProgramFromAPrivateFolder) {
  const fs::path root = TempDir("load");
  const fs::path dir = root / "cache" / "game";  // parents made too
  {
    CachedFrame first;
    MB_RUN_OR_SKIP(first, dir);
    // Nothing stored on a first run into an empty folder is taken as a driver without binaries, so
    // the test is skipped, not failed.
    if (first.counts.stored == 0) GTEST_SKIP() << "the driver offers no program binaries";
    EXPECT_EQ(first.counts.stored, kPrograms);
    EXPECT_EQ(first.counts.loaded, 0);
    EXPECT_EQ(first.centre, glm::u8vec4(255, 0, 0, 255));
  }
  EXPECT_EQ(Entries(dir).size(), size_t(kPrograms));  // no temporary files left
  for (const fs::path& p : {root / "cache", dir}) {
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    // The mask strips the file type bits from the mode; 0700 leaves access to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
  }
  CachedFrame second;
  MB_RUN_OR_SKIP(second, dir);
  EXPECT_EQ(second.counts.loaded, kPrograms);
  // Programs that were loaded must not be written a second time.
  EXPECT_EQ(second.counts.stored, 0);
  EXPECT_EQ(second.centre, glm::u8vec4(255, 0, 0, 255));
  fs::remove_all(root);
}

TEST(ProgramCache, DamagedEntriesAreIgnoredWithOneLineEachAndWrittenAgain) {
  const fs::path root = TempDir("damaged");
  const fs::path good = root / "good";
  {
    CachedFrame fill;
    MB_RUN_OR_SKIP(fill, good);
    if (fill.counts.stored == 0) GTEST_SKIP() << "the driver offers no program binaries";
  }
  // The checksum's place: magic, driver length and name, key, format, length.
  auto checksumAt = [](const std::string& s) {
    // Reads the length n of the driver name from the four bytes after the 8-byte magic. The
    // checksum follows name, key, format and payload length: for n = 10 it starts at 8 + 4 + 10 +
    // 8 + 4 + 8 = 42.
    size_t n = 0;  // stored in the machine's byte order, little-endian here
    for (size_t i = 0; i < 4; ++i) n |= size_t(uint8_t(s.at(8 + i))) << (8 * i);
    return 8 + 4 + n + 8 + 4 + 8;
  };
  // Each function takes the bytes of an intact entry by value and returns the damaged ones.
  const std::vector<std::pair<const char*, std::function<std::string(std::string)>>> damage = {
      {"empty", [](std::string) { return std::string(); }},
      {"not an entry", [](std::string) { return std::string("hello, cache"); }},
      {"cut short", [](std::string s) { return s.substr(0, s.size() / 2); }},
      {"payload flipped", [](std::string s) { s.back() ^= 0x5a; return s; }},
      // A checksum that fits a changed payload: only the driver can tell.
      {"refused by the driver",
       [&](std::string s) {
         // The payload begins right after the 8-byte checksum.
         const size_t at = checksumAt(s), start = at + 8;
         for (size_t i = start; i < s.size(); i += 7) s[i] = char(s[i] ^ 0x33);
         // Sums the changed payload again, byte by byte. Start value, multiplier and order of
         // operations have to match the cache's own checksum, or the entry would be refused before
         // it reached the driver.
         uint64_t h = 1469598103934665603ull;
         for (size_t i = start; i < s.size(); ++i) h = (h ^ uint8_t(s[i])) * 1099511628211ull;
         std::memcpy(s.data() + at, &h, 8);
         return s;
       }},
  };
  for (const auto& [name, hurt] : damage) {
    SCOPED_TRACE(name);
    const fs::path dir = root / "case";
    // The previous case left freshly written entries here, so each case starts over from a copy of
    // the intact set.
    fs::remove_all(dir);
    fs::copy(good, dir);
    // Entries returns a finished list, so rewriting the files does not disturb a running directory
    // walk.
    for (const fs::path& p : Entries(dir)) WriteAll(p, hurt(ReadAll(p)));
    LogCapture log;
    {
      CachedFrame damaged;
      MB_RUN_OR_SKIP(damaged, dir);
      EXPECT_EQ(damaged.counts.refused, kPrograms);
      EXPECT_EQ(damaged.counts.loaded, 0);
      // Each refused program is compiled and stored again in the same run, which is why the later
      // run can load all of them.
      EXPECT_EQ(damaged.counts.stored, kPrograms);
      EXPECT_EQ(damaged.centre, glm::u8vec4(255, 0, 0, 255));
    }
    // Checked before the next frame runs, so the count covers the damaged run alone.
    EXPECT_EQ(log.Count("program cache entry"), size_t(kPrograms));
    CachedFrame again;
    MB_RUN_OR_SKIP(again, dir);
    EXPECT_EQ(again.counts.loaded, kPrograms);
  }
  fs::remove_all(root);
}

TEST(ProgramCache, UnusableFolderCompilesAndSaysSoOnce) {
  const fs::path root = TempDir("unusable");
  fs::create_directories(root);
  // A plain file in the middle of the path makes creating the folder fail for any user, which
  // removed permissions would not do for root.
  WriteAll(root / "file", "a file where the folder should be");
  LogCapture log;
  CachedFrame frame;
  MB_RUN_OR_SKIP(frame, root / "file" / "cache");
  // With no usable folder nothing is read, refused or written, yet the picture must still be
  // right.
  EXPECT_EQ(frame.counts.stored + frame.counts.loaded + frame.counts.refused, 0);
  EXPECT_EQ(frame.centre, glm::u8vec4(255, 0, 0, 255));
  // Uses a folder that can be created, so whether it is enabled depends on the driver; without
  // binaries no folder message is expected.
  ProgramCache probe(root / "probe");  // does this driver keep binaries at all?
  EXPECT_EQ(log.Count("program cache folder"), probe.Enabled() ? size_t(1) : size_t(0));
  fs::remove_all(root);
}
