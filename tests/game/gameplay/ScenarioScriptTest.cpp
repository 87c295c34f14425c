// Runs the game's scenario scripts (tests/e2e/*.script) on the main scene in-process and checks
// their "#expect" lines the way the end-to-end runner does, so a broken command or dump field
// shows up here with the failing check.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/game/gameplay/MainSceneHarness.h"

namespace {

// Follows a dotted path into a dump, reading a part as an index wherever the value is an array:
// `fight.units.1.hp` takes the second unit. A missing key, an index out of range or a part that is
// no number throws, and the caller reports it as a failed check.
nlohmann::json Lookup(nlohmann::json v, const std::string& path) {
  std::istringstream in(path);
  for (std::string part; std::getline(in, part, '.');) {
    if (v.is_array())
      v = v.at(static_cast<size_t>(std::stoul(part)));
    else
      v = v.at(part);
  }
  return v;
}

// An unknown operator gives false, so a mistyped one fails its check instead of passing unnoticed.
// For `contains`, an array needs an equal element and a string a matching substring.
bool Holds(const nlohmann::json& got, const std::string& op, const nlohmann::json& want) {
  if (op == "==") return got == want;
  if (op == "!=") return got != want;
  if (op == ">") return got > want;
  if (op == ">=") return got >= want;
  if (op == "<") return got < want;
  if (op == "<=") return got <= want;
  if (op == "contains") {
    if (got.is_array()) return std::find(got.begin(), got.end(), want) != got.end();
    return got.is_string() && want.is_string() && got.get<std::string>().find(want.get<std::string>()) != std::string::npos;
  }
  return false;
}

class ScenarioScript : public ::testing::TestWithParam<const char*> {};

TEST_P(ScenarioScript, PassesItsChecks) {
  const std::string path = std::string(MB_SOURCE_DIR) + "/tests/e2e/" + GetParam() + ".script";
  std::ifstream file(path);
  ASSERT_TRUE(file) << path;
  std::stringstream text;
  text << file.rdbuf();
  MainSceneHarness h;
  h.e.Store().DeleteAll();  // as --fresh
  const std::string error = h.Run(text.str());
  ASSERT_EQ(error, "");
  const auto dumps = h.Dumps();
  int checks = 0;
  std::istringstream lines(text.str());
  for (std::string line; std::getline(lines, line);) {
    // Takes only lines that begin with the marker; substr(8) below drops its eight characters.
    if (line.rfind("#expect ", 0) != 0) continue;
    ++checks;
    std::istringstream words(line.substr(8));
    // `#expect 1 fight.won == true` splits into dump 1, the path, the operator and the value. The
    // value is the rest of the line, so it may contain spaces.
    size_t index = 0;
    std::string jpath, op, value;
    words >> index >> jpath >> op;
    std::getline(words >> std::ws, value);
    // Parses without throwing. Text that is not JSON, such as Level 2 without quotes, is compared
    // as a plain string.
    nlohmann::json want = nlohmann::json::parse(value, nullptr, false);
    if (want.is_discarded()) want = value;
    ASSERT_LT(index, dumps.size()) << line;
    nlohmann::json got;
    try {
      got = Lookup(dumps[index], jpath);
    } catch (const std::exception& ex) {
      ADD_FAILURE() << line << ": missing (" << ex.what() << ")";
      // A missing field fails this check alone, and the remaining lines are still tested.
      continue;
    }
    EXPECT_TRUE(Holds(got, op, want)) << line << ": got " << got.dump();
  }
  // A script without any check would otherwise pass.
  EXPECT_GT(checks, 0);
  // Prints the dumps only after a failure, each cut to 3000 characters.
  if (HasFailure())
    for (size_t i = 0; i < dumps.size(); ++i) std::cout << i << " " << dumps[i].dump().substr(0, 3000) << "\n";
}

INSTANTIATE_TEST_SUITE_P(Game, ScenarioScript,
                         ::testing::Values("level_win", "buy_merge", "lose_replay", "wheel_claim"));

}  // namespace
