/*
 * Runs tween sequences frame by frame and checks when their steps fire and what is left after a
 * kill. Steps write to a log, a counter or a transform, and the tests compare those records with
 * the timeline laid out by Append, Join, Insert and the intervals. Killing is tried both ways:
 * dropping the remaining steps, and finishing them at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/motion/Sequence.h"

using namespace engine;

namespace {

class SequenceTest : public ::testing::Test {
 protected:
  // Frames longer than the usual delta cap are stepped whole here.
  SequenceTest() { engine.GetTime().maximumDeltaTime = 10.f; }
  Engine engine;
  std::vector<std::string> log;
  void Mark(const std::string& what) {
    // Adding 0.5 before the cast rounds to the nearest tenth, so accumulated time just under 0.3
    // still prints as 3.
    log.push_back(what + "@" + std::to_string(static_cast<int>(engine.GetTime().time * 10 + 0.5)));
  }
};

TEST_F(SequenceTest, StepsRunInTimelineOrder) {
  // Times are in tenths of a second; frames of 0.1 s.
  Sequence s = Tween::NewSequence();
  // A delayed call fills d seconds of the timeline and marks the log at its end, so "a" shows up
  // at 3, not at 0.
  auto step = [&](const char* name, float d) {
    return Tween::DelayedCall(d, [this, name] { Mark(name); });
  };
  s.AppendCallback([&] { Mark("begin"); })
      .Append(step("a", 0.3f))        // 0.0 - 0.3
      .Join(step("joined", 0.1f))     // 0.0 - 0.1
      .AppendInterval(0.2f)           // 0.3 - 0.5
      .Append(step("b", 0.2f))        // 0.5 - 0.7
      .Insert(0.2f, step("inserted", 0.2f))  // 0.2 - 0.4
      .AppendCallback([&] { Mark("end"); });
  s.OnComplete([&] { Mark("done"); });
  // Only the appended parts add up, 0.3 + 0.2 + 0.2; the joined and inserted steps end before 0.7
  // and do not lengthen it.
  EXPECT_FLOAT_EQ(s.Length(), 0.7f);
  for (int i = 0; i < 10; ++i) engine.Step(0.1f);
  std::vector<std::string> expected = {"begin@1", "joined@1", "a@3", "inserted@4", "b@7", "end@7", "done@7"};
  EXPECT_EQ(log, expected);
}

TEST_F(SequenceTest, KilledSequenceStepsNeverWriteAgain) {
  Transform* t = &engine.CreateObject("toast")->GetTransform();
  float alpha = 1;
  int shown = 0;
  auto play = [&] {
    Sequence s = Tween::NewSequence();
    s.AppendCallback([&] {
       ++shown;
       alpha = 1;
       t->SetLocalScale(glm::vec3(1));
     })
        .Append(Tween::Scale(t, 1.05f, 0.2f).SetEase(Ease::OutBack))
        .Append(Tween::Scale(t, 1.f, 0.3f).SetEase(Ease::Linear))
        .AppendInterval(2.f)
        .Append(Tween::Float(1, 0, 0.5f, [&](float a) { alpha = a; }).SetEase(Ease::Linear));
    return s;
  };
  Sequence first = play();
  for (int i = 0; i < 20; ++i) engine.Step(0.1f);  // 2 s in: before the fade
  // The fade would begin at 0.2 + 0.3 + 2 = 2.5 s, so the kill at 2 s catches it before it starts.
  first.Kill();
  Sequence second = play();
  EXPECT_EQ(shown, 1);  // the new one starts in the next frame
  for (int i = 0; i < 20; ++i) engine.Step(0.1f);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(alpha, 1.f);  // the first fade never ran
  // Brings the second sequence to 3.1 s, just past its full length of 3 s.
  for (int i = 0; i < 11; ++i) engine.Step(0.1f);
  EXPECT_NEAR(alpha, 0.f, 1e-5f);
  EXPECT_TRUE(second.IsComplete());
  EXPECT_FALSE(first.IsComplete());
}

TEST_F(SequenceTest, KillWithCompleteRunsTheRestAtOnce) {
  Transform* t = &engine.CreateObject("o")->GetTransform();
  int calls = 0;
  Sequence s = Tween::NewSequence();
  s.Append(Tween::Move(t, {1, 0, 0}, 1.f)).AppendCallback([&] { ++calls; }).Append(Tween::Scale(t, 2.f, 1.f));
  engine.Step(0.5f);
  // At 0.5 s the move is halfway and neither the callback nor the scale has begun; all three must
  // still take effect, in this call.
  s.Kill(true);
  EXPECT_EQ(t->Position(), glm::vec3(1, 0, 0));
  EXPECT_EQ(t->LocalScale(), glm::vec3(2));
  EXPECT_EQ(calls, 1);
  engine.Step(0.5f);
  EXPECT_EQ(calls, 1);
}

}  // namespace
