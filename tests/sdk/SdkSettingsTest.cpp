/*
 * Checks how settings are loaded from a JSON file into a struct the caller has already filled.
 * Fields named in the file are overwritten and the others keep their values, while a bad file is
 * refused with a message naming the file and the faulty field. Paths that are missing or not
 * regular files are refused too, each with its own reason.
 */
#include "sdk/SdkSettings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "SdkTestSupport.h"

namespace {

TEST(SdkSettings, FileOverridesOnlyTheFieldsItNames) {
  sdktest::TempDir dir;
  auto file = dir.Write("s.json", R"({"ads": {"mode": "nofill", "loadSeconds": 2}, "backend": {"fetchFailure": "throttled"}})");
  sdk::Settings s;
  // Set beforehand and absent from the file, so it must still be 9 after the load.
  s.ads.rewardedSeconds = 9;
  std::string error;
  ASSERT_TRUE(sdk::LoadSettings(file, s, &error)) << error;
  EXPECT_EQ(s.ads.mode, sdk::AdMode::NoFill);
  EXPECT_FLOAT_EQ(s.ads.loadSeconds, 2);
  EXPECT_FLOAT_EQ(s.ads.rewardedSeconds, 9);
  EXPECT_EQ(s.backend.fetchFailure, "throttled");
  EXPECT_TRUE(s.backend.dependencyAvailable);
}

TEST(SdkSettings, BadFilesNameTheFieldAndChangeNothing) {
  struct Case {
    const char* text;
    const char* message;
  };
  // These go from the outside in: the root, a section, then single fields. A number is not enough
  // for fillRate when it is 1.5, and a 1 does not count as true.
  const Case cases[] = {
      {"[1]", "not a JSON object"},
      {"{\"ads\": 3}", "ads: expected an object"},
      {"{\"ads\": {\"mode\": \"always\"}}", "ads.mode"},
      {"{\"ads\": {\"fillRate\": 1.5}}", "ads.fillRate"},
      {"{\"ads\": {\"loadSeconds\": \"x\"}}", "ads.loadSeconds: expected a number"},
      {"{\"backend\": {\"dependencyAvailable\": 1}}", "backend.dependencyAvailable"},
      {"{\"backend\": {\"fetchFailure\": \"boom\"}}", "backend.fetchFailure"},
  };
  sdktest::TempDir dir;
  for (const Case& c : cases) {
    auto file = dir.Write("bad.json", c.text);
    sdk::Settings s;
    // A marker differing from what the files hold: a refused load must leave it at 7, even when
    // loadSeconds itself is the bad field.
    s.ads.loadSeconds = 7;
    std::string error;
    EXPECT_FALSE(sdk::LoadSettings(file, s, &error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    EXPECT_FLOAT_EQ(s.ads.loadSeconds, 7) << c.text;
  }
  sdk::Settings s;
  std::string error;
  EXPECT_FALSE(sdk::LoadSettings(dir.Path() / "missing.json", s, &error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

// Names that are not regular files fail with one message at once (no exception, no wait).
TEST(SdkSettings, AFolderOrAFifoIsRefusedWithItsReason) {
  sdktest::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "sdk_settings.json");
  // Opening a FIFO for reading blocks until a writer appears, and none does here, so the loader
  // has to look at the file type before it opens the path.
  ASSERT_EQ(::mkfifo((dir.Path() / "fifo.json").c_str(), 0600), 0);
  const std::pair<const char*, const char*> cases[] = {{"sdk_settings.json", "is a folder"},
                                                       {"fifo.json", "is not a regular file"}};
  for (const auto& [name, message] : cases) {
    sdk::Settings s;
    std::string error;
    EXPECT_FALSE(sdk::LoadSettings(dir.Path() / name, s, &error)) << name;
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

}  // namespace
