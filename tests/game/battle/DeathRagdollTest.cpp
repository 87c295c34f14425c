#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/battle/BoneJoins.h"
#include "game/battle/CopyBones.h"
#include "game/battle/DeathFade.h"
#include "game/battle/DeathRagdoll.h"
#include "game/data/TemplateLibrary.h"
#include "game/templates/BoardTemplate.h"
#include "tests/game/battle/BattleFixture.h"

namespace {

using engine::SceneObject;
using engine::Transform;

SceneObject* Node(const char* name, SceneObject* parent, glm::vec3 at = glm::vec3(0)) {
  auto* o = engine::CreateObject(name, parent ? &parent->GetTransform() : nullptr);
  o->GetTransform().SetLocalPosition(at);
  return o;
}

// A root with two bones, the second one added in a different order to show pairing by name.
SceneObject* Skeleton(const char* root, SceneObject* parent, bool reversed) {
  auto* r = Node(root, parent);
  if (reversed) {
    Node("Leg", r, {0, -1, 0});
    Node("Arm", r, {1, 0, 0});
  } else {
    Node("Arm", r, {1, 0, 0});
    Node("Leg", r, {0, -1, 0});
  }
  return r;
}

class DeathRagdollTest : public ::testing::Test {
 protected:
  // unit/Body (animated), unit/Rig/Body (ragdoll, inactive), unit/Fx (the component).
  void Build(bool preCopy = true, bool disableOriginal = true) {
    unit = Node("unit", nullptr, {5, 0, 0});
    body = Skeleton("Body", unit, false);
    auto* rig = Node("Rig", unit, {0, 3, 0});
    ragdoll = Skeleton("Body", rig, true);
    ragdoll->SetActive(false);
    auto* fxObj = Node("Fx", unit);
    fxObj->SetActive(false);  // fields first, as a template builder does
    swap = fxObj->AddComponent<DeathRagdoll>();
    swap->original = body;
    swap->ragdoll = ragdoll;
    swap->preCopyBones = preCopy;
    swap->disableOriginal = disableOriginal;
    swap->onDeath.Add([this](const std::string& why) { deaths.push_back(why); });
    fxObj->SetActive(true);
  }
  Transform& Bone(SceneObject* root, const char* name) { return *root->GetTransform().Find(name); }

  engine::Engine e;
  SceneObject *unit = nullptr, *body = nullptr, *ragdoll = nullptr;
  DeathRagdoll* swap = nullptr;
  std::vector<std::string> deaths;
};

TEST_F(DeathRagdollTest, TakesOverThePoseOnceAndRaisesDeathOnce) {
  Build();
  Bone(body, "Arm").SetLocalEulerAngles({0, 0, 80});
  Bone(body, "Leg").SetLocalPosition({0, -0.5f, 0.2f});
  int shown = 0;
  swap->onActiveRagdoll.Add([&] { ++shown; });
  EXPECT_TRUE(swap->ActiveRagdoll());
  EXPECT_FALSE(swap->ActiveRagdoll("again"));
  EXPECT_EQ(deaths, std::vector<std::string>{""});
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(swap->ActiveCount(), 1);
  EXPECT_FALSE(body->ActiveSelf());
  EXPECT_TRUE(ragdoll->ActiveSelf());
  // Paired by name, whatever the child order; placed where the animated body stands.
  EXPECT_NEAR(Bone(ragdoll, "Arm").LocalEulerAngles().z, 80.f, 1e-3f);
  EXPECT_NEAR(glm::length(Bone(ragdoll, "Leg").LocalPosition() - glm::vec3(0, -0.5f, 0.2f)), 0.f, 1e-5f);
  EXPECT_EQ(ragdoll->GetTransform().Parent(), &unit->GetTransform());
  EXPECT_NEAR(glm::length(ragdoll->GetTransform().Position() - body->GetTransform().Position()), 0.f, 1e-5f);

  EXPECT_TRUE(swap->ActiveOriginal());
  EXPECT_TRUE(body->ActiveSelf());
  EXPECT_FALSE(ragdoll->ActiveSelf());
  EXPECT_FALSE(swap->ActiveRagdoll("no reset"));  // the count survives the way back
}

TEST_F(DeathRagdollTest, OptionsAndRepeatedActivation) {
  Build(/*preCopy=*/false, /*disableOriginal=*/false);
  swap->canActiveMultipleTimes = true;
  Node("Tail", body, {0, 0, -1});  // bones are paired at the first activation, so late bones count
  Node("Tail", ragdoll);
  Bone(body, "Tail").SetLocalScale(glm::vec3(2));
  EXPECT_TRUE(swap->ActiveRagdoll("first"));
  EXPECT_TRUE(body->ActiveSelf());  // stays visible next to the ragdoll
  EXPECT_EQ(Bone(ragdoll, "Tail").LocalScale(), glm::vec3(2));
  Bone(body, "Arm").SetLocalPosition({3, 0, 0});
  EXPECT_TRUE(swap->ActiveRagdoll("second"));
  EXPECT_EQ(Bone(ragdoll, "Arm").LocalPosition(), glm::vec3(3, 0, 0));
  EXPECT_EQ(deaths, (std::vector<std::string>{"first", "second"}));
  swap->SetEnabled(false);
  EXPECT_FALSE(ragdoll->ActiveSelf());
}

TEST(CopyBonesTest, ACopyStopsAtTheShorterTargetAndSkipsDestroyedBones) {
  engine::Engine e;
  auto* a = Skeleton("R", nullptr, false);
  auto* b = Skeleton("R", nullptr, true);
  Orbex::CopyBones::Bones src, dst;
  Orbex::CopyBones::CreateBonesArray(a->GetTransform(), b->GetTransform(), src, dst);
  ASSERT_EQ(src.size(), 3u);
  EXPECT_EQ(src[0]->GetSceneObject().Name(), "Arm");
  EXPECT_EQ(dst[2]->GetSceneObject().Name(), "R");
  a->GetTransform().Find("Arm")->SetLocalPosition({7, 0, 0});
  a->GetTransform().Find("Leg")->SetLocalPosition({8, 0, 0});
  dst.pop_back();
  e.DestroyImmediate(&b->GetTransform().Find("Leg")->GetSceneObject());
  Orbex::CopyBones::DoCopy(src, dst);  // no crash, the arm still copied
  EXPECT_EQ(b->GetTransform().Find("Arm")->LocalPosition(), glm::vec3(7, 0, 0));
}

TEST(BoneJoinsTest, RebindsSkinsToTheSkeletonByNameFirstMatchDepthFirst) {
  engine::Engine e;
  auto* player = Node("Player", nullptr, {0, 1, 0});
  auto* spine = Node("Spine", player);
  auto* deepHand = Node("Hand", spine);   // depth first: found before the later sibling
  Node("Hand", player);
  EXPECT_EQ(BoneJoins::FindChildByName("Hand", player->GetTransform()), &deepHand->GetTransform());
  EXPECT_EQ(BoneJoins::FindChildByName("Player", player->GetTransform()), &player->GetTransform());
  EXPECT_EQ(BoneJoins::FindChildByName("Tail", player->GetTransform()), nullptr);

  // The limb carries its own copy of the bones and a glove skinned to them.
  auto* limb = Node("Limb", nullptr, {4, 0, 0});
  limb->SetActive(false);
  auto* ownHand = Node("Hand", limb);
  auto* ownTail = Node("Tail", limb);
  auto* glove = Node("Glove", limb);
  auto* skin = glove->AddComponent<engine::SkinnedMeshRenderer>(engine::Mesh::Box(), nullptr);
  skin->bones = {&ownHand->GetTransform(), &ownTail->GetTransform()};
  const std::shared_ptr<engine::Mesh> gloveMesh = skin->mesh;  // the limb and its skin die below
  auto* joins = limb->AddComponent<BoneJoins>();
  joins->objPlayer = player;
  limb->AddComponent<AutoJoin>();
  limb->SetActive(true);
  e.Step(0.016f);
  EXPECT_EQ(e.FindObject("Limb", true), nullptr);  // the carrier is gone
  Transform* made = player->GetTransform().Find("Glove");
  ASSERT_NE(made, nullptr);
  auto* rebound = made->GetSceneObject().GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_EQ(rebound->bones.size(), 2u);
  EXPECT_EQ(rebound->bones[0].Get(), &deepHand->GetTransform());
  EXPECT_FALSE(rebound->bones[1]);  // no tail on the player
  EXPECT_EQ(rebound->mesh, gloveMesh);
  // A rigid skin is drawn where its bone is.
  EXPECT_EQ(rebound->ModelMatrix(), deepHand->GetTransform().LocalToWorld());
}

// The real unit template: the dead fall as ragdolls through the physics world.
class UnitRagdollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBoardTemplates();
    for (auto* origin : fam.origins)
      for (auto* d : origin->upgradeTree) d->objectTemplate = TemplateLibrary::Make(TemplateLibrary::kChampion, d, d->unique_name);
  }
  Champion* Spawn(glm::vec3 at) {
    auto* o = engine::Instantiate(fam.Data(0, 0, 1)->objectTemplate);
    o->GetTransform().SetPosition(at);
    return o->GetComponent<Champion>();
  }
  void Run(float seconds) {
    for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i) e.Step(1.f / 60);
  }
  engine::Engine e;
  TestFamilies fam{e};
};

TEST_F(UnitRagdollTest, TheDeadFallWithTheirLastPoseAreNotSolidAndSinkAway) {
  Champion* dead = Spawn({0, 0, 0});
  Champion* living = Spawn({-2, 0, 0.05f});
  Run(0.1f);
  auto* model = dead->GetTransform().Find("Model");
  auto* fade = dead->GetSceneObject().GetComponentInChildren<DeathFade>();
  ASSERT_NE(fade, nullptr);
  EXPECT_FALSE(fade->body);  // the living carry no ragdoll
  model->Find("Hips/Torso/ArmR")->SetLocalEulerAngles({-90, 0, 0});  // caught mid-swing
  dead->Die();
  SceneObject* rag = fade->body.Get();
  ASSERT_NE(rag, nullptr);
  EXPECT_FALSE(model->GetSceneObject().ActiveSelf());
  ASSERT_TRUE(rag->ActiveSelf());
  Transform& torso = *rag->GetTransform().Find("Hips/Torso");
  EXPECT_GT(std::abs(glm::dot(torso.Find("ArmR")->LocalRotation(), model->Find("Hips/Torso/ArmR")->LocalRotation())),
            0.9999f);
  const float torsoStart = torso.Position().y;

  Run(1.0f);
  EXPECT_LT(torso.Position().y, torsoStart - 0.2f);  // it fell...
  EXPECT_GT(rag->GetTransform().Find("Hips")->Position().y, 0.f);  // ...onto the ground, not through it
  EXPECT_TRUE(fade->IsPlaying());

  // The living walk through the body.
  living->Activate();
  auto* cc = static_cast<engine::CharacterController*>(living->controller.Get());
  for (int i = 0; i < 20; ++i) cc->Move({0.2f, 0, 0});
  // Neither blocked nor turned aside.
  EXPECT_NEAR(glm::length(living->GetTransform().Position() - glm::vec3(2, 0, 0.05f)), 0.f, 1e-4f);

  Run(1.2f);  // past the fall and the fade
  EXPECT_FALSE(rag->ActiveSelf());
  EXPECT_FALSE(fade->IsPlaying());
  EXPECT_FLOAT_EQ(dead->GetSceneObject().GetComponent<engine::BlobShadow>()->opacity, 0.f);  // no shadow left behind
  for (auto* rb : rag->GetComponentsInChildren<engine::RigidBody>(true)) EXPECT_FALSE(rb->Enabled());
  EXPECT_EQ(dead->state, Champion::State::DEAD);
}

TEST_F(UnitRagdollTest, UnseenTheDeadOnlyHide) {
  e.SetPresenting(false);
  Champion* dead = Spawn({0, 0, 0});
  Run(0.1f);
  auto* fade = dead->GetSceneObject().GetComponentInChildren<DeathFade>();
  ASSERT_NE(fade, nullptr);
  const size_t parts = dead->GetTransform().ChildCount();
  dead->Die();
  EXPECT_FALSE(dead->GetTransform().Find("Model")->GetSceneObject().ActiveSelf());  // hidden as a seen death hides it
  Run(2.f);
  EXPECT_FALSE(fade->body);  // no ragdoll and no floor built for no one to watch
  EXPECT_EQ(dead->GetTransform().ChildCount(), parts);
  EXPECT_EQ(dead->state, Champion::State::DEAD);
}

}  // namespace
