/*
 * Runs the unit and board builders on the small test families and checks what comes out, both as
 * built and after some frames. SetUp registers the board templates and gives every unit's data a
 * template from the library, so Spawn only has to instantiate it. Attacks are driven by DealBlow
 * and engine steps, and the events raised are counted to see that the clips call back when they
 * should.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationController.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/platform/Haptics.h"
#include "game/art/EffectSounds.h"
#include "game/battle/UnitSound.h"
#include "game/framework/BoardHaptics.h"
#include "engine/core/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/TextLabel3D.h"
#include "game/battle/ChampionAnimEvent.h"
#include "game/battle/Projectile.h"
#include "game/data/TemplateLibrary.h"
#include "game/merge/MergeChamp.h"
#include "game/data/BoardShape.h"
#include "game/templates/BoardTemplate.h"
#include "tests/game/battle/BattleFixture.h"

namespace {

// The shipped builders on the test families: level data named "Champion" in the library.
class UnitTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBoardTemplates();
    for (auto* origin : fam.origins)
      for (auto* d : origin->upgradeTree) {
        // The weapon follows from the family's attack type and is set before Make, which is handed
        // the same data.
        d->weapon = origin->atkType == ChampionOrigin::Type::Range ? "bow" : "axe";
        d->objectTemplate = TemplateLibrary::Make(TemplateLibrary::kChampion, d, d->unique_name);
      }
  }
  Champion* Spawn(int type, int team, int level) {
    auto* o = engine::Instantiate(fam.Data(type, team, level)->objectTemplate);
    return o->GetComponent<Champion>();
  }
  engine::Engine e;
  TestFamilies fam{e};
};

TEST_F(UnitTemplateTest, FigureHasItsNamedPartsAndWeapons) {
  Champion* c = Spawn(0, 0, 1);
  ASSERT_NE(c, nullptr);
  auto& t = c->GetTransform();
  for (const char* part : {"Model/Hips", "Model/Hips/Torso", "Model/Hips/Torso/Head", "Model/Hips/Torso/ArmL",
                           "Model/Hips/Torso/ArmR", "Model/Hips/LegL", "Model/Hips/LegR"})
    EXPECT_NE(t.Find(part), nullptr) << part;
  e.Step(0.016f);
  // Until Activate the unit carries its weapon on its back and its controller is off; Activate
  // changes both. The step comes first, so these checks see the unit after its first frame.
  EXPECT_TRUE(c->weaponOnBack->ActiveSelf());
  EXPECT_FALSE(c->weaponOnHand->ActiveSelf());
  EXPECT_EQ(c->levelLabel->text, "1");
  EXPECT_FALSE(c->controller->Enabled());
  c->Activate();
  EXPECT_TRUE(c->controller->Enabled());
  EXPECT_TRUE(c->weaponOnHand->ActiveSelf());
}

TEST_F(UnitTemplateTest, ArmourGrowsWithTheTier) {
  // The lowest and highest tiers go on two levels of one family, so both figures can be compared
  // side by side. The tiers have to be set before Spawn instantiates the units.
  fam.Data(0, 0, 1)->armourTier = 0;
  fam.Data(0, 0, 2)->armourTier = 4;
  Champion* plain = Spawn(0, 0, 1);
  Champion* armoured = Spawn(0, 0, 2);
  EXPECT_EQ(plain->GetTransform().FindDeep("Helmet"), nullptr);
  EXPECT_NE(armoured->GetTransform().FindDeep("Helmet"), nullptr);
  EXPECT_NE(armoured->GetTransform().FindDeep("Crest"), nullptr);
  EXPECT_GT(armoured->outline->rends.size(), plain->outline->rends.size());
}

TEST_F(UnitTemplateTest, AttackClipsCallTheRelayAtTheirHitAndReleaseFrames) {
  fam.Data(0, 0, 1)->ragdoll = false;  // plays its death clip instead of falling
  Champion* knight = Spawn(0, 0, 1);
  Champion* archer = Spawn(1, 0, 1);
  int strikes = 0, shots = 0;
  knight->onDoAttack.Add([&](Champion*) { ++strikes; });
  archer->onFireProjectile.Add([&](Champion*) { ++shots; });
  e.Step(0.016f);
  for (int s = 0; s < 3; ++s) {
    knight->DealBlow();
    archer->DealBlow();
    // Sixty steps of 0.016 make 0.96 s per swing. A clip that called back twice, or not at all,
    // would leave the counts at something other than 3.
    for (int i = 0; i < 60; ++i) e.Step(0.016f);  // a whole attack clip and back to idle
  }
  EXPECT_EQ(strikes, 3);
  EXPECT_EQ(shots, 3);
  EXPECT_FALSE(archer->projectilePool.empty());
  auto* anim = knight->animEvent->GetComponent<engine::AnimationController>();
  knight->Die();
  for (int i = 0; i < 5; ++i) e.Step(0.016f);
  EXPECT_TRUE(anim->IsInState("Dead"));
  for (int i = 0; i < 120; ++i) e.Step(0.016f);  // the clip, then the body sinks away
  EXPECT_FALSE(anim->GetSceneObject().ActiveSelf());
}

TEST_F(UnitTemplateTest, AFastAttackerLandsEveryBlowBeforeItsNextSwing) {
  // A cooldown shorter than the clip's hit frame: each swing would restart the clip before the blow.
  fam.Data(0, 0, 1)->atkSpeed = 350;  // one swing every 0.29 s
  Champion* fast = Spawn(0, 0, 1);
  int strikes = 0;
  fast->onDoAttack.Add([&](Champion*) { ++strikes; });
  e.Step(1.f / 60);
  for (int s = 0; s < 4; ++s) {
    fast->DealBlow();
    // 17 frames last 0.283 s, just short of the cooldown of 100 / 350 = 0.286 s, so the swings
    // follow each other at least as fast as in a fight.
    for (int i = 0; i < 17; ++i) e.Step(1.f / 60);
  }
  EXPECT_EQ(strikes, 4);
}

TEST_F(UnitTemplateTest, BoardsHaveThreeRowsWithTheFrontRowNearestTheField) {
  auto* player = engine::Instantiate(BoardTemplate::Make(ChampionOrigin::Team::Player))->GetComponent<MergeChamp>();
  auto* enemy = engine::Instantiate(BoardTemplate::Make(ChampionOrigin::Team::Enemy))->GetComponent<MergeChamp>();
  player->GetTransform().SetPosition(BoardShape::RootPosition(ChampionOrigin::Team::Player));
  enemy->GetTransform().SetPosition(BoardShape::RootPosition(ChampionOrigin::Team::Enemy));
  ASSERT_EQ(player->slots.size(), 15u);
  ASSERT_EQ(enemy->slots.size(), 15u);
  for (int i = 0; i < 15; ++i) {
    const glm::vec3 p = player->SlotAt(i)->GetTransform().Position();
    const glm::vec3 q = enemy->SlotAt(i)->GetTransform().Position();
    EXPECT_NEAR(p.x, q.x, 1e-5f);  // mirrored across the field line
    EXPECT_NEAR(p.z, -q.z, 1e-5f);
    EXPECT_LT(p.z, 0.f);
  }
  // Slots 2 and 12 share the middle column, in the back and front rows. The player's z is
  // negative, so the larger value lies nearer the field line at 0.
  EXPECT_GT(player->SlotAt(12)->GetTransform().Position().z, player->SlotAt(2)->GetTransform().Position().z);
  EXPECT_TRUE(enemy->flipFaceOnAdd);
  e.Step(0.016f);
  // "001" describes slot 0 alone: type 0, level 01. The string need not cover the whole board
  // here.
  enemy->DeserializePositioning("001");
  EXPECT_NEAR(enemy->SlotAt(0)->Unit()->GetTransform().Forward().z, -1.f, 1e-4f);  // faces the player
}

TEST_F(UnitTemplateTest, SoundsAndHapticsReachTheEngine) {
  for (const auto& name : EffectSounds::Names()) {
    auto clip = EffectSounds::Get(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->Length(), 0.01f) << name;
    EXPECT_LT(clip->Length(), 2.f) << name;  // short effects
  }
  EXPECT_EQ(EffectSounds::Get("no such sound"), nullptr);
  Champion* c = Spawn(0, 0, 1);
  fam.Data(0, 0, 1)->appearSound = "appear";
  e.Step(0.016f);
  c->PlayAppearSFX();
  auto* src = c->appearSFX->GetComponent<engine::SoundSource>();
  ASSERT_NE(src, nullptr);
  EXPECT_TRUE(src->IsPlaying());
  // The log of played haptics is static and may already hold entries, so the test checks that it
  // grew by one and only then reads the last entry.
  const size_t played = engine::Haptics::Played().size();
  BoardHaptics::Play(BoardHaptics::Kind::HeavyImpact);
  ASSERT_EQ(engine::Haptics::Played().size(), played + 1);
  EXPECT_EQ(engine::Haptics::Played().back().type, engine::HapticType::HeavyImpact);
}

}  // namespace
