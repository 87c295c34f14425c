/*
 * Checks where a renderer's drawn values come from: a shared material, a property block laid over
 * it for one renderer, or a private instance that takes its place. Two renderers start from the
 * same material, so a change that leaks shows up on the second renderer or on the material itself.
 * The remaining tests use materials alone, for the properties a toon material has and for blending
 * two materials into a third.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

TEST(Material, PropertyBlockOverridesOnlyThisRenderer) {
  Engine e;
  auto shared = Material::CreateToon({1, 0, 0, 1});
  auto* a = e.CreateObject("a")->AddComponent<MeshRenderer>(Mesh::Box(), shared);
  auto* b = e.CreateObject("b")->AddComponent<MeshRenderer>(Mesh::Box(), shared);
  // The name is turned into an id once; the Effective calls take ids, while the material and block
  // setters here take names.
  const int flash = MaterialPropertyBlock::PropertyToID("_ShnIntense");

  // Read-modify-write keeps other overrides, as a flash over an existing tint does.
  MaterialPropertyBlock block;
  block.SetColor("_Color", {0, 1, 0, 1});
  a->SetPropertyBlock(block);
  // Fills the block with what the renderer holds now, so the tint is still in it when the float is
  // added and the block is set again.
  a->GetPropertyBlock(block);
  block.SetFloat("_ShnIntense", 0.7f);
  a->SetPropertyBlock(block);

  EXPECT_FLOAT_EQ(a->EffectiveFloat(flash), 0.7f);
  EXPECT_EQ(a->EffectiveColor(MaterialPropertyBlock::PropertyToID("_Color")), glm::vec4(0, 1, 0, 1));
  EXPECT_FLOAT_EQ(b->EffectiveFloat(flash), 0.f);
  EXPECT_FLOAT_EQ(shared->GetFloat("_ShnIntense"), 0.f);
  EXPECT_EQ(shared->GetColor("_Color"), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(a->GetSharedMaterial(), shared);
  // Overriding through a block must not clone the material.
  EXPECT_FALSE(a->HasMaterialInstance());
  a->ClearPropertyBlock();
  EXPECT_FLOAT_EQ(a->EffectiveFloat(flash), 0.f);
}

TEST(Material, InstanceIsIndependentOfSharedAndOtherRenderers) {
  Engine e;
  auto shared = Material::CreateToon({1, 1, 1, 1});
  auto* a = e.CreateObject("a")->AddComponent<MeshRenderer>(Mesh::Box(), shared);
  auto* b = e.CreateObject("b")->AddComponent<MeshRenderer>(Mesh::Box(), shared);
  // Read before the instance is edited, so the check below does not depend on the default width.
  const float base = shared->GetFloat("_OtlWidth");
  Material* inst = a->GetMaterialInstance();
  EXPECT_EQ(a->GetMaterialInstance(), inst);  // cloned once
  inst->SetColor("_OtlColor", {1, 1, 0, 1});
  inst->SetFloat("_OtlWidth", 0.08f);
  EXPECT_EQ(a->DrawnMaterial(), inst);
  EXPECT_FLOAT_EQ(shared->GetFloat("_OtlWidth"), base);
  EXPECT_EQ(b->DrawnMaterial(), shared.get());
  // Later edits to the shared material no longer reach the instance.
  shared->SetFloat("_OtlWidth", 0.5f);
  EXPECT_FLOAT_EQ(inst->GetFloat("_OtlWidth"), 0.08f);
  // This renderer has neither a block nor an instance, so it follows the edit of the shared
  // material.
  EXPECT_FLOAT_EQ(b->EffectiveFloat(MaterialPropertyBlock::PropertyToID("_OtlWidth")), 0.5f);
  // A new shared material drops the instance.
  a->SetSharedMaterial(Material::CreateUnlit({0, 0, 1, 1}));
  // The renderer no longer holds the instance, so inst must not be used from here on.
  EXPECT_FALSE(a->HasMaterialInstance());
}

TEST(Material, ToonHasTheGameProperties) {
  auto m = Material::CreateToon({1, 1, 1, 1});
  for (const char* name : {"_ShnIntense", "_ShnColor", "_OtlColor", "_OtlWidth"}) EXPECT_TRUE(m->HasProperty(name)) << name;
  // Wrong kind reads the fallback instead of reinterpreting.
  EXPECT_FLOAT_EQ(m->Properties().GetFloat("_OtlColor", -1), -1);
}

TEST(Material, LerpBlendsNumbersAndSwitchesTheRestHalfway) {
  Material a(ShaderKind::Toon), b(ShaderKind::Unlit), out;
  a.SetFloat("_X", 0);
  b.SetFloat("_X", 10);
  a.SetColor("_Color", {0, 0, 0, 1});
  b.SetColor("_Color", {1, 1, 1, 1});
  // A quarter of the way from 0 to 10 is 2.5. Alpha is 1 on both sides and stays 1, and the shader
  // is still that of a because 0.25 is below one half.
  out.Lerp(a, b, 0.25f);
  EXPECT_FLOAT_EQ(out.GetFloat("_X"), 2.5f);
  EXPECT_EQ(out.GetColor("_Color"), glm::vec4(0.25f, 0.25f, 0.25f, 1));
  EXPECT_EQ(out.Shader(), ShaderKind::Toon);
  out.Lerp(a, b, 0.75f);
  EXPECT_EQ(out.Shader(), ShaderKind::Unlit);
}
