/*
 * Checks the intro run at two scales: the slap and chase logic on a bare runner and enemy, and the
 * whole intro scene on the game's content. The slap cases call the trigger handlers directly and
 * step frames by hand, while the scene cases go through scripted presses, moves and clicks with
 * the main scene loaded underneath. Several cases change the time scale and then count frames, so
 * a timer that runs on the wrong one of the two clocks, game or real, misses its expected frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/Champion.h"
#include "game/gameplay/GPMerge.h"
#include "game/intro/EnemyRunner.h"
#include "game/intro/MNG_IntroRun.h"
#include "game/intro/PlayerRunner.h"
#include "game/intro/TransformPortal.h"
#include "game/merge/MergeChamp.h"
#include "tests/game/gameplay/MainSceneHarness.h"

namespace {

constexpr float kDt = 1.f / 60;

// A runner and an enemy standing side by side, with no scene around them.
struct SlapFixture {
  engine::Engine e;
  PlayerRunner* runner = nullptr;
  EnemyRunner* enemy = nullptr;
  engine::Collider* enemyCollider = nullptr;

  // The build scope stays open to the end of the constructor, so the enemy's fields are all set
  // before its hooks can read them.
  SlapFixture() {
    engine::Engine::BuildScope scope(e);
    runner = e.CreateObject("Runner")->AddComponent<PlayerRunner>();
    auto* enemyObj = e.CreateObject("Enemy");
    enemyObj->GetTransform().SetPosition({1, 0, 3});
    enemyObj->AddComponent<engine::RigidBody>()->isKinematic = true;
    // The collider on a child: the enemy is found through its body.
    auto* shape = e.CreateObject("Shape", &enemyObj->GetTransform());
    enemyCollider = shape->AddComponent<engine::SphereCollider>();
    enemy = enemyObj->AddComponent<EnemyRunner>();
    enemy->model = e.CreateObject("Model", &enemyObj->GetTransform());
    enemy->delayChaseAfterBeSlapped = 0.5f;
    enemy->moveToChasePositionDuration = 0.25f;
    enemy->deadDelayHideModel = 1;
    // Chase offsets are whole numbers inside this box: x from -2 to 2, y 0, z -3 or -2. That
    // leaves ten possible places, so a new pick can repeat the old one.
    enemy->minChaseBound = {-2.4f, 0, -3.6f};
    enemy->maxChaseBound = {2.4f, 0, -1.2f};
  }
  // The game delta is given before the time scale is applied: at scale 0.5, 100 steps of 1/60 s
  // advance game time by 0.83 s.
  void Steps(int n, float game = kDt, float real = kDt) {
    for (int i = 0; i < n; ++i) e.Step(engine::FrameDelta{game, real});
  }
};

TEST(IntroSlapTest, OnlyAColliderOnAnEnemysBodyIsSlapped) {
  SlapFixture f;
  auto* bare = f.e.CreateObject("Rock")->AddComponent<engine::BoxCollider>();
  auto* crateObj = f.e.CreateObject("Crate");
  crateObj->AddComponent<engine::RigidBody>();
  auto* crate = crateObj->AddComponent<engine::BoxCollider>();
  // Three ways to miss: no collider at all, a collider with no body, and a body that carries no
  // enemy.
  f.runner->OnTriggerLHand(nullptr);
  f.runner->OnTriggerLHand(bare);
  f.runner->OnTriggerRHand(crate);
  EXPECT_EQ(f.runner->SlapCount(), 0);
  f.runner->OnTriggerRHand(f.enemyCollider);
  EXPECT_EQ(f.runner->SlapCount(), 1);
  EXPECT_TRUE(f.enemy->WasSlapped());
}

TEST(IntroSlapTest, TheChaseStartsAfterTheRealDelayAtAWholeOffsetInTheBox) {
  SlapFixture f;
  engine::Time::SetTimeScale(0.25f);  // the delay ignores it
  f.runner->OnTriggerLHand(f.enemyCollider);
  int frames = 0;
  // Being parented to the runner is the sign that the chase has begun. The frame cap keeps a chase
  // that never starts from hanging the test.
  while (!f.enemy->GetTransform().Parent() && frames < 100) {
    f.Steps(1);
    ++frames;
  }
  // Half a real second is about 30 frames. On the game clock, at quarter speed, the delay would
  // need 120 frames and the loop would stop at its cap first.
  EXPECT_NEAR(frames * kDt, 0.5f, 1.5f * kDt);
  ASSERT_EQ(f.enemy->GetTransform().Parent(), &f.runner->GetTransform());
  EXPECT_NEAR(f.enemy->GetTransform().Position().z, 3.f, 0.1f) << "joins where it stood";
  const glm::vec3 off = f.enemy->ChaseOffset();
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(off[k], std::nearbyint(off[k])) << k;
    EXPECT_GE(off[k], f.enemy->minChaseBound[k]);
    EXPECT_LE(off[k], f.enemy->maxChaseBound[k]);
  }
  f.Steps(120, kDt, kDt);  // 0.25 s of game time at a quarter speed is one real second
  const glm::vec3 local = f.enemy->GetTransform().LocalPosition();
  EXPECT_NEAR(glm::distance(local, off), 0.f, 1e-4);
}

TEST(IntroSlapTest, ASecondSlapRestartsAndPicksANewPlaceAfterTheDelay) {
  SlapFixture f;
  f.runner->OnTriggerLHand(f.enemyCollider);
  // 40 frames are 0.67 s, past the 0.5 s delay, so the first chase is under way before the second
  // slap.
  f.Steps(40);
  ASSERT_EQ(f.enemy->GetTransform().Parent(), &f.runner->GetTransform());
  // A fixed seed makes the picks below the same on every run.
  engine::Random::Global() = engine::Random(7);
  f.runner->OnTriggerRHand(f.enemyCollider);
  EXPECT_EQ(f.runner->SlapCount(), 1) << "the same enemy counts once";
  const glm::vec3 first = f.enemy->ChaseOffset();
  bool moved = false;
  // A pick may land on the place the enemy already has, so the slap is repeated up to eight times
  // until the offset differs.
  for (int tries = 0; tries < 8 && !moved; ++tries) {
    f.runner->OnTriggerRHand(f.enemyCollider);
    // 20 frames are 0.33 s, short of the 0.5 s delay; the next 20 bring it to 0.67 s. The old
    // offset has to hold for the first half even though a slap has already come in.
    f.Steps(20);
    EXPECT_EQ(f.enemy->ChaseOffset(), first) << "not before the delay";
    f.Steps(20);
    moved = f.enemy->ChaseOffset() != first;
  }
  EXPECT_TRUE(moved);
}

TEST(IntroSlapTest, APortalKillsEvenAnUnslappedEnemyAndTheHideFollowsGameTime) {
  SlapFixture f;
  auto* portalObj = f.e.CreateObject("Portal");
  portalObj->AddComponent<TransformPortal>();
  auto* zone = portalObj->AddComponent<engine::BoxCollider>();
  auto* wall = f.e.CreateObject("Wall")->AddComponent<engine::BoxCollider>();
  // A collider without a portal on its object leaves the enemy alive.
  f.enemy->OnTriggerEnter(*wall);
  EXPECT_FALSE(f.enemy->IsDead());
  engine::Time::SetTimeScale(0.5f);
  f.enemy->OnTriggerEnter(*zone);
  EXPECT_TRUE(f.enemy->IsDead());
  // The model hides after 1 s of game time. 100 frames at half speed stay below that, and 130
  // frames make 1.08 s. On the real clock the first 100 frames would already be 1.67 s.
  f.Steps(100);  // 0.83 s of game time
  EXPECT_TRUE(f.enemy->model->ActiveSelf());
  f.Steps(30);
  EXPECT_FALSE(f.enemy->model->ActiveSelf());
}

// The intro scene of the game's content, the main scene loading under it.
struct IntroHarness : MainSceneHarness {
  MNG_IntroRun* mng = nullptr;
  IntroHarness() {
    // Run returns an error text, so an empty string means that the script went through. The ten
    // frames let both scenes load and start.
    EXPECT_EQ(Run("scene Intro\nframes 10\n"), "");
    mng = e.FindFirst<MNG_IntroRun>(true);
  }
  // Gives an empty list when there is no executor, merge mode or player board, so a loop over the
  // result checks nothing in that case.
  std::vector<Champion*> PlayerUnits() {
    std::vector<Champion*> out;
    GPMerge* mode = GPExecutor::Instance() ? GPExecutor::Instance()->Gameplay<GPMerge>() : nullptr;
    if (mode && mode->playerBoard)
      for (auto& s : mode->playerBoard->slots)
        if (s && s->Unit()) out.push_back(s->Unit());
    return out;
  }
};

TEST(IntroRunTest, BeforeTheTapDraggingMovesNothingAndTheMainSceneWaitsHidden) {
  IntroHarness h;
  ASSERT_NE(h.mng, nullptr);
  PlayerRunner* p = h.mng->player.Get();
  const glm::vec3 start = h.mng->road->startPoint->Position();
  ASSERT_EQ(h.Run("press 100 500\nmove 500 500\nwait 1\n"), "");  // held: no tap yet
  EXPECT_EQ(p->GetTransform().Position(), start);
  EXPECT_EQ(p->GetCopyMovement()->GetTransform().LocalPosition().x, 0.f);
  EXPECT_FALSE(h.mng->IsRunning());
  EXPECT_TRUE(h.mng->IsMainSceneActive());
  EXPECT_EQ(h.e.Scenes().ActiveScene()->Name(), "Main");
  // Without this the loop below would pass on an empty board.
  ASSERT_FALSE(h.PlayerUnits().empty());
  for (Champion* c : h.PlayerUnits()) EXPECT_FALSE(c->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(UIManager::Instance()->botGroup->ActiveSelf());
  // The run is not recorded as played until it has been finished, so quitting here would show the
  // intro again.
  EXPECT_FALSE(PlayerSave::PlayIntroRun());
}

TEST(IntroRunTest, TheCutSceneTakesTwoRealSecondsAtAnyTimeScaleThenRevealsAndRecords) {
  IntroHarness h;
  ASSERT_NE(h.mng, nullptr);
  ASSERT_EQ(h.Run("click introStartBtn\n"), "");
  EXPECT_TRUE(h.mng->IsRunning());
  EXPECT_TRUE(h.mng->followPlayerCam->GetSceneObject().ActiveSelf());
  MovementControl* mc = h.mng->player->MoveControl();
  mc->moved = h.mng->road->Length() - 0.01f;  // the end of the road next frame
  engine::Time::SetTimeScale(0.5f);
  int frames = 0;
  // Two real seconds are 120 frames. Counted in game time at half speed they would be 240, still
  // under the cap, so a wrong clock shows up as a wrong count.
  while (!h.mng->HasArrived() && frames < 400) {
    h.e.Step(engine::FrameDelta{kDt, kDt});
    ++frames;
  }
  EXPECT_NEAR(frames * kDt, 2.f, 3 * kDt);
  EXPECT_FALSE(h.mng->followPlayerCam->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(h.mng->waitToStartCam->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(h.mng->player->isTransformed);
  EXPECT_FALSE(h.mng->player->GetSceneObject().ActiveSelf());
  EXPECT_EQ(PlayerSave::PlayIntroRun(), 1);
  for (Champion* c : h.PlayerUnits()) EXPECT_TRUE(c->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(UIManager::Instance()->botGroup->ActiveSelf());
  EXPECT_EQ(engine::Camera::Main()->GetSceneObject().GetScene()->Name(), "Main") << "the main camera draws again";
}

TEST(IntroRunTest, TheTransformationWaitsATenthOfGameTime) {
  IntroHarness h;
  PlayerRunner* p = h.mng->player.Get();
  engine::Time::SetTimeScale(0.5f);
  p->DoTransformation();
  // The active animator switches at once, while the visible models are swapped only after the
  // delay.
  EXPECT_EQ(p->Anim(), p->animAfterTransform.Get()) << "animation calls go to the new look at once";
  h.e.Step(engine::FrameDelta{0.15f, 0.15f});  // 0.075 s of game time
  EXPECT_TRUE(p->animBeforeTransform->GetSceneObject().ActiveSelf());
  // Brings game time to 0.125 s, past the 0.1 s wait. The step before had passed 0.1 s on the real
  // clock alone and must not have swapped the models.
  h.e.Step(engine::FrameDelta{0.1f, 0.1f});
  EXPECT_FALSE(p->animBeforeTransform->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(p->animAfterTransform->GetSceneObject().ActiveSelf());
}

}  // namespace
