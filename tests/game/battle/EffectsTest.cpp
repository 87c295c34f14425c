/*
 * Damage flashes and outline overrides are run on plain box renderers, and the tests read back
 * what would be drawn. A flash writes to the renderer's property block and an outline to its own
 * material instance, so the shared material must keep its values in both cases. Time passes only
 * through Step; a zero-length step lets a flash write its first value before any fading.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/DrawGroup.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/BlinkOutEffect.h"
#include "game/battle/HitEffect.h"
#include "game/battle/ToonOutlineControl.h"
#include "tests/game/battle/BattleFixture.h"

namespace {

// The fallback of -1 marks a renderer that was never flashed, as distinct from 0, which a finished
// flash leaves behind.
float Flash(const engine::MeshRenderer* r) { return r->PropertyBlock().GetFloat("_ShnIntense", -1); }

class EffectsTest : public ::testing::Test {
 protected:
  // Each call makes its own material, so renderers in a test share none. The black colour and 0.02
  // width are the base values the outline test expects back.
  engine::MeshRenderer* Renderer(const char* name, engine::Transform* parent = nullptr) {
    auto* o = engine::CreateObject(name, parent);
    auto mat = engine::Material::CreateToon(glm::vec4(1));
    mat->SetColor("_OtlColor", {0, 0, 0, 1});
    mat->SetFloat("_OtlWidth", 0.02f);
    return o->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), mat);
  }
  engine::Engine e;
  TestFamilies fam{e};
};

TEST_F(EffectsTest, DamageFlashesActiveRenderersAndASecondHitRestartsTheFlash) {
  auto* unitObj = engine::Instantiate(fam.Data(0, 0, 1)->objectTemplate);
  auto* unit = unitObj->GetComponent<Champion>();
  auto* body = Renderer("Body", &unitObj->GetTransform());
  auto* hidden = Renderer("Hidden", &unitObj->GetTransform());
  // Must be inactive before the hit, because the flash picks its renderers at that moment.
  hidden->GetSceneObject().SetActive(false);
  auto* fxObj = engine::CreateObject("HitFx", &unitObj->GetTransform());
  fxObj->SetActive(false);  // fields first, as a template builder does
  auto* fx = fxObj->AddComponent<HitEffect>();
  fx->sufferDamageObjectEvent = unit;
  fx->rends = {body, hidden};
  fxObj->SetActive(true);
  e.Step(0.016f);

  unit->SufferDamage(1);
  e.Step(0.f);
  EXPECT_NEAR(Flash(body), 0.8f, 1e-4f);
  EXPECT_EQ(body->PropertyBlock().GetColor("_ShnColor"), glm::vec4(1));
  EXPECT_FLOAT_EQ(Flash(hidden), -1.f);  // inactive: neither flashed nor queued
  // Lets the flash fade partway, so that the restart shows as a return to 0.8.
  e.Step(0.1f);
  const float faded = Flash(body);
  EXPECT_LT(faded, 0.8f);
  unit->SufferDamage(1);
  e.Step(0.f);
  EXPECT_NEAR(Flash(body), 0.8f, 1e-4f);  // restarted at full strength
  // 40 steps of 0.016 make 0.64 seconds, long enough for the restarted flash to run out.
  for (int i = 0; i < 40; ++i) e.Step(0.016f);
  EXPECT_NEAR(Flash(body), 0.f, 1e-4f);
  EXPECT_FALSE(BlinkOutEffect::IsFlashing(body));
  // Waking the renderer after the flash proves that nothing was held back for it: its block still
  // has no flash value.
  hidden->GetSceneObject().SetActive(true);
  e.Step(0.016f);
  EXPECT_FLOAT_EQ(Flash(hidden), -1.f);
}

// A short flash over a long one ends the long one: nothing lights the unit once the short one is done.
TEST_F(EffectsTest, ARestartedFlashEndsTheEarlierOne) {
  auto* r = Renderer("Body");
  BlinkOutEffect::PlayBlinkOutFx(r, {1, 1, 1, 1}, 1.f, 1.f);
  e.Step(0.1f);
  BlinkOutEffect::PlayBlinkOutFx(r, {1, 0, 0, 1}, 0.2f, 1.f);
  // 30 steps of 0.02 bring the total to 0.7 seconds, past the short flash's 0.2 but inside the
  // long one's 1 second, so a surviving long flash would still show.
  for (int i = 0; i < 30; ++i) e.Step(0.02f);
  EXPECT_NEAR(Flash(r), 0.f, 1e-4f);
  EXPECT_EQ(r->PropertyBlock().GetColor("_ShnColor"), glm::vec4(1, 0, 0, 1));
  EXPECT_FALSE(BlinkOutEffect::IsFlashing(r));
}

TEST_F(EffectsTest, FlashKeepsOtherOverridesAndTheSharedMaterial) {
  auto* r = Renderer("Body");
  engine::MaterialPropertyBlock b;
  b.SetFloat("_Tint", 0.5f);
  // Set before the flash, which has to add its values to this block and not replace it.
  r->SetPropertyBlock(b);
  BlinkOutEffect::PlayBlinkOutFx(r, {1, 0, 0, 1}, 0.2f, 1.f);
  // A quarter of the way into the 0.2 second flash, so its strength is still above zero.
  e.Step(0.05f);
  EXPECT_FLOAT_EQ(r->PropertyBlock().GetFloat("_Tint"), 0.5f);
  EXPECT_GT(Flash(r), 0.f);
  EXPECT_FLOAT_EQ(r->GetSharedMaterial()->GetFloat("_ShnIntense"), 0.f);
}

TEST_F(EffectsTest, OutlineOverrideAndRestoreOnActiveRenderersOnly) {
  // A figure singled out by the wide outline is drawn from its full meshes while it lasts.
  auto* figure = engine::CreateObject("Figure");
  // Sits on the parent of A, so the control has to reach it from a renderer it was given.
  auto* group = figure->AddComponent<engine::DrawGroup>();
  auto* a = Renderer("A", &figure->GetTransform());
  auto* hidden = Renderer("B");
  hidden->GetSceneObject().SetActive(false);
  auto* o = engine::CreateObject("Outline");
  o->SetActive(false);
  auto* ctl = o->AddComponent<ToonOutlineControl>();
  ctl->rends = {a, hidden};
  ctl->outlineColorOverride = {1, 1, 0, 1};
  ctl->outlineWidthOverride = 0.08f;
  o->SetActive(true);
  EXPECT_FLOAT_EQ(ctl->BaseOutlineWidth(), 0.02f);
  ctl->OverrideOutline();
  EXPECT_FLOAT_EQ(a->DrawnMaterial()->GetFloat("_OtlWidth"), 0.08f);
  EXPECT_EQ(a->DrawnMaterial()->GetColor("_OtlColor"), glm::vec4(1, 1, 0, 1));
  // The override shows in the drawn material only; writing to the shared one would change every
  // renderer using it.
  EXPECT_FLOAT_EQ(a->GetSharedMaterial()->GetFloat("_OtlWidth"), 0.02f);
  // An inactive renderer is passed over entirely, so not even a material instance is made for it.
  EXPECT_FALSE(hidden->HasMaterialInstance());
  EXPECT_TRUE(group->fullDetail);
  ctl->StopOverrideOutline();
  EXPECT_FALSE(group->fullDetail);
  EXPECT_FLOAT_EQ(a->DrawnMaterial()->GetFloat("_OtlWidth"), 0.02f);
  EXPECT_EQ(a->DrawnMaterial()->GetColor("_OtlColor"), glm::vec4(0, 0, 0, 1));
}

}  // namespace
