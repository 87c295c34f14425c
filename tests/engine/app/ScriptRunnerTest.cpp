/*
 * Runs short scripts through a ScriptRunner and checks what they do to an Engine: pointer, key and
 * pad input, frames stepped, stored values, scene changes and JSON dumps. The fixture boots an
 * engine with two empty scenes and steps it once before a script runs. RunText returns 0 for a
 * script that ran through and 2 for one stopped by a bad line; its messages go to the stream
 * passed in, while dumps go to the stream the runner was built with. One test turns the pad lines
 * of a Recorder's file back into a script for a second engine.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/Recorder.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"

using namespace engine;
using engine::app::ScriptRunner;
namespace fs = std::filesystem;

namespace {
// Press and release flags last a single frame, and one script steps many, so they are tallied from
// inside each update. A tally counts the frames in which a flag was set, not the events.
struct ClickCounter : Behaviour {
  int downs = 0, ups = 0, keys = 0;
  glm::vec2 last{0};
  void OnUpdate() override {
    auto& in = Engine::Current().GetInput();
    downs += in.ButtonDown(0);
    ups += in.ButtonUp(0);
    keys += in.KeyDown("f");
    last = in.PointerPosition();
  }
};

struct ScriptTest : ::testing::Test {
  Engine engine;
  std::ostringstream out, err;
  // Built from the engine and stream declared above it. Members are constructed in declaration
  // order, so moving this line up would pass it objects that do not exist yet.
  ScriptRunner runner{engine, out};
  ClickCounter* counter = nullptr;
  void SetUp() override {
    engine.Scenes().AddToBuildList("Main", [](Scene&) {});
    engine.Scenes().AddToBuildList("Other", [](Scene&) {});
    engine.Boot(0);
    counter = engine.CreateObject("counter")->AddComponent<ClickCounter>();
    // One frame with no input queued lets the counter start, so its tallies are still zero when a
    // script begins.
    engine.Step(1.f / 60);
  }
};
}  // namespace

TEST_F(ScriptTest, InputCommandsLandInTheirOwnFrames) {
  ASSERT_EQ(runner.RunText("tap 10 20\npress 30 40\nmove 50 60\nrelease\nkey f\n", "t", err), 0) << err.str();
  // The tap gives one press and one release, and the separate press and release give the second
  // pair. Had the tap and the press shared a frame, the flag would have been seen once and the
  // tally would be 1.
  EXPECT_EQ(counter->downs, 2);
  EXPECT_EQ(counter->ups, 2);
  EXPECT_EQ(counter->keys, 1);
  // Neither release nor key carries a position, so the pointer stays where move left it.
  EXPECT_EQ(counter->last, glm::vec2(50, 60));
}

TEST_F(ScriptTest, WaitAndFramesStepTheFixedClock) {
  uint64_t before = engine.GetTime().frameCount;
  ASSERT_EQ(runner.RunText("# comment\nwait 0.5\n\nframes 3  # trailing\n", "t", err), 0);
  // Half a second at 60 frames a second is 30 frames, and the frames command adds 3. The comment
  // line, the blank line and the trailing comment step nothing.
  EXPECT_EQ(engine.GetTime().frameCount - before, 33u);
}

TEST_F(ScriptTest, DumpCarriesSceneStoreAndNewLogLinesOnly) {
  // Logged after the runner was built and before the first dump, so that dump reports it; the
  // second dump finds nothing new.
  Log::Warning("before");
  // Storing gold as text first is what makes the later plain 70 stay text. Without this line it
  // would be a new key, like coin, and 70 would become a number.
  engine.Store().SetString("gold", "5");
  ASSERT_EQ(runner.RunText("set coin 150\nset name str:007\nset board 012345678901\nset gold 70\ndump\nscene Other\ndump\n",
                           "t", err), 0)
      << err.str();
  // Each dump is a single line of JSON, so getline separates the two.
  std::istringstream lines(out.str());
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  auto a = nlohmann::json::parse(first);
  auto b = nlohmann::json::parse(second);
  EXPECT_EQ(a["scene"], "Main");
  EXPECT_EQ(a["store"]["coin"], 150);
  // The str: prefix is dropped and forces text, which keeps the leading zeros.
  EXPECT_EQ(a["store"]["name"], "007");
  EXPECT_EQ(a["store"]["board"], "012345678901");  // too large for an integer: kept as text
  EXPECT_EQ(a["store"]["gold"], "70");              // a text key stays text
  EXPECT_EQ(a["log"].size(), 1u);
  EXPECT_EQ(b["scene"], "Other");
  EXPECT_TRUE(b["log"].empty());
  EXPECT_GT(b["frame"].get<int>(), a["frame"].get<int>());
}

// The pad's events a recording writes read back into the same input.
TEST_F(ScriptTest, RecordedPadLinesReplayThePad) {
  // The process id and the test name keep test processes running at the same time off each other's
  // file.
  const fs::path file = fs::temp_directory_path() /
                        ("mb-pad-" + std::to_string(::getpid()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".script");
  std::string error;
  auto recorder = engine::app::Recorder::Open(file, engine, {}, &error);
  ASSERT_TRUE(recorder) << error;
  auto& in = engine.GetInput();
  in.QueuePadsConnected(1);
  in.QueuePadButton(PadButton::RightTrigger, true);
  in.QueuePadAxis(PadAxis::LeftX, -0.37f);
  // Comes before Step because the recorder needs the events while they are still queued.
  recorder->BeforeFrame(1.f / 60);
  engine.Step(1.f / 60);
  // The recorder is destroyed before the file is read, so none of its output is still waiting to
  // be written.
  recorder.reset();
  std::ifstream f(file);
  std::string line, lines;
  // Keeps just the lines that begin with "pad "; rfind with position 0 is a starts-with test.
  while (std::getline(f, line))
    if (line.rfind("pad ", 0) == 0) lines += line + "\n";
  fs::remove(file);
  EXPECT_EQ(lines, "pad count 1\npad button righttrigger down\npad axis leftx -0.37\n");

  // A fresh engine has seen no pad, so the state checked below can come from the replayed lines
  // alone.
  Engine other;
  other.Scenes().AddToBuildList("Main", [](Scene&) {});
  other.Boot(0);
  other.Step(1.f / 60);
  std::ostringstream o;
  ScriptRunner replay{other, o};
  // The kept lines hold no frame command, so one is added to give the queued pad events a step in
  // which to take effect.
  ASSERT_EQ(replay.RunText(lines + "frames 1\n", "t", err), 0) << err.str();
  const Input& again = other.GetInput();
  EXPECT_EQ(again.PadsConnected(), 1);
  EXPECT_TRUE(again.PadButtonHeld(PadButton::RightTrigger));
  // Compared exactly: the -0.37 written as text has to parse back to the very same float.
  EXPECT_EQ(again.PadAxisValue(PadAxis::LeftX), in.PadAxisValue(PadAxis::LeftX));
  EXPECT_EQ(again.LastDevice(), InputDevice::Pad);
}

TEST_F(ScriptTest, BadLinesStopWithTheLineNumber) {
  // The message is looked for anywhere in the error text, so an entry may hold just its beginning.
  // The frame count 4294967297 is 2^32 + 1, which would pass as 1 if it were cut to 32 bits before
  // the range check.
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"wait 1\njump 3\n", "t:2: unknown command 'jump'"},
      {"frames x\n", "t:1: N must be a whole number, got 'x'"},
      {"tap 1\n", "t:1: expected: tap X Y"},
      {"wait -1\n", "t:1: SECONDS must not be negative"},
      {"scene Nowhere\n", "t:1: no scene named 'Nowhere'"},
      {"frames 4294967297\n", "t:1: N is out of range"},
      {"frames 99999999999999999999\n", "t:1: N is out of range"},
      {"wait 1e12\n", "t:1: SECONDS is out of range"},
      {"tap a b\n", "t:1: X must be a number, got 'a'"},
      {"tap 3 b\n", "t:1: Y must be a number, got 'b'"},
      {"tap 1e300 4\n", "t:1: X is out of range"},
      {"key flarp\n", "t:1: NAME is not a key name, got 'flarp'"},
      {"key F\n", "t:1: NAME is not a key name"},
      {"set count 3\nset count lots\n", "t:2: VALUE must be a whole number, got 'lots'"},
      {"set count 3\nset count 99999999999\n", "t:2: VALUE is out of range"},
      {"set \"Sound On 0\n", "t:1: KEY: a quoted key needs its closing"},
      {"set \"\" 0\n", "t:1: KEY must not be empty"},
      {"set \"Sound On\"\n", "t:1: expected: set KEY VALUE"},
      {"pad button z down\n", "t:1: NAME is not a pad button, got 'z'"},
      {"pad button a sideways\n", "t:1: expected: pad button NAME down|up"},
      {"pad axis leftx 1.5\n", "t:1: VALUE must lie in -1..1, got '1.5'"},
      {"pad axis lefttrigger -0.1\n", "t:1: VALUE must lie in 0..1"},
      {"pad count -1\n", "t:1: N must be 0 to 16"},
      {"pad wiggle\n", "t:1: expected: pad button NAME down|up, pad axis NAME VALUE or pad count N"},
      {"padtap q\n", "t:1: NAME is not a pad button, got 'q'"},
  };
  // The runner and its store are shared by all the cases, but each has its own error stream, so a
  // message left by an earlier case cannot satisfy a later one. In the two-line set cases the
  // first line makes count a whole number, which is why the second is refused.
  for (auto& c : cases) {
    std::ostringstream e;
    EXPECT_EQ(runner.RunText(c.script, "t", e), 2) << c.script;
    EXPECT_NE(e.str().find(c.message), std::string::npos) << e.str();
  }
}

TEST_F(ScriptTest, GameCommandsAndFieldsPlugIn) {
  int seen = 0;
  // The arguments arrive without the command's own name, so "poke a b c" gives a size of 3.
  runner.AddCommand("poke", [&](ScriptRunner&, const std::vector<std::string>& a) { seen = int(a.size()); });
  runner.AddDumpField("gold", [] { return nlohmann::json(42); });
  ASSERT_EQ(runner.RunText("poke a b c\ndump\n", "t", err), 0);
  EXPECT_EQ(seen, 3);
  EXPECT_EQ(nlohmann::json::parse(out.str())["gold"], 42);
}

TEST_F(ScriptTest, IntegerKeysKeepTheirTypeAndKnownKeysPass) {
  ASSERT_EQ(runner.RunText("set count 3\nset count str:many\nkey space\nkey f12\nkey 7\n", "t", err), 0) << err.str();
  // The key already holds an integer, so plain text would be refused here; the prefix overrides
  // the stored type.
  EXPECT_EQ(engine.Store().GetString("count"), "many") << "str: still forces text";
}

TEST_F(ScriptTest, AQuotedKeyMayHoldSpaces) {
  ASSERT_EQ(runner.RunText("set \"Sound On\" 0\nset \"Vibration On\" str:a b\nset \"one\" 5\nset plain two words\n",
                           "t", err), 0)
      << err.str();
  // The default of 1 differs from the stored 0, so a key that was never written would fail here.
  EXPECT_EQ(engine.Store().GetInt("Sound On", 1), 0);
  EXPECT_EQ(engine.Store().GetString("Vibration On"), "a b");
  // The quotes are not part of the key: it is read back without them.
  EXPECT_EQ(engine.Store().GetInt("one"), 5);
  EXPECT_EQ(engine.Store().GetString("plain"), "two words") << "an unquoted value still takes the rest of the line";
}

// A click given right after a start reaches a button whose listener is added in OnStart.
TEST(ScriptStartTest, InputWaitsUntilTheSceneHasStarted) {
  struct StartListener : Behaviour {
    bool listening = false;
    void OnStart() override { listening = true; }
  };
  Engine engine;
  StartListener* listener = nullptr;
  engine.Scenes().AddToBuildList("Main", [&](Scene&) {
    // The pointer is filled in when the scene is built, which has to happen before poke reads
    // through it.
    listener = engine.CreateObject("listener")->AddComponent<StartListener>();
  });
  // No step follows Boot here, unlike in the fixture, so the scene's start is left to the runner.
  engine.Boot(0);
  std::ostringstream out, err;
  ScriptRunner runner(engine, out);
  bool heard = false;
  runner.AddCommand("poke", [&](ScriptRunner&, const std::vector<std::string>&) { heard = listener->listening; });
  ASSERT_EQ(runner.RunText("set a 1\npoke\n", "t", err), 0) << err.str();
  EXPECT_TRUE(heard);
}

TEST_F(ScriptTest, InvalidUtf8LeavesAsValidText) {
  engine.Store().SetString("name", std::string("ab\xe2\x82", 4));  // a character cut short
  engine.Store().SetString(std::string("k\xff"), "v");
  // The byte c3 announces a two-byte character, but 28 is a plain "(" and cannot continue it. Only
  // the first byte is replaced, and the bracket survives in the dumped line.
  Log::Warning(std::string("bad \xc3\x28 byte"));
  ASSERT_EQ(runner.RunText("dump\n", "t", err), 0) << err.str();
  const std::string line = out.str();
  // Parsing is a check in itself, since the JSON library throws on malformed UTF-8.
  auto j = nlohmann::json::parse(line);
  // The bytes ef bf bd are U+FFFD, the replacement character. Only the start of the value is
  // compared, so the number of replacements for the cut character is left open.
  EXPECT_EQ(j["store"]["name"].get<std::string>().rfind("ab\xef\xbf\xbd", 0), 0u);
  EXPECT_TRUE(j["store"].contains("k\xef\xbf\xbd"));
  EXPECT_EQ(j["log"][0], "warning: bad \xef\xbf\xbd( byte");
}
