#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/DrawGroup.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/UnitModel.h"

namespace {

// Every kind of figure is drawn small from coarse stand-ins that cost far fewer triangles, and
// each stand-in is its part's shape: its bounds within a pixel of the full mesh's at the size
// from which it is used.
TEST(UnitModel, SmallFiguresDrawCoarseStandInsOfTheSameShape) {
  engine::Engine e;
  int figures = 0;
  for (auto team : {ChampionOrigin::Team::Player, ChampionOrigin::Team::Enemy})
    for (int tier = 0; tier <= 4; ++tier)
      for (const char* weapon : {"club", "sword", "greatsword", "axe", "cleaver", "hammer", "claw", "bow",
                                 "crossbow", "sling", "staff"}) {
        UnitLook look;
        look.team = team;
        look.type = UnitModel::IsRangedWeapon(weapon) ? 1 : 0;
        look.armourTier = tier;
        look.weapon = weapon;
        look.level = tier + 2;
        engine::SceneObject* model = engine::CreateObject("Model");
        const UnitParts parts = UnitModel::Build(*model, look);
        ASSERT_NE(model->GetComponent<engine::DrawGroup>(), nullptr);
        ++figures;
        size_t full = 0, small = 0;
        for (engine::MeshRenderer* r : parts.renderers) {
          const std::string what = r->GetSceneObject().Name() + " of " + weapon + " tier " + std::to_string(tier);
          const engine::Mesh& m = *r->mesh;
          full += m.TriangleCount();
          small += m.coarse ? m.coarse->TriangleCount() : m.TriangleCount();
          if (!m.coarse) continue;
          ASSERT_GT(m.coarseBelow, 0) << what;
          EXPECT_LT(m.coarse->TriangleCount(), m.TriangleCount()) << what;
          const float pixel = 1 / m.coarseBelow;
          EXPECT_LT(glm::distance(m.coarse->BoundsMin(), m.BoundsMin()), pixel) << what;
          EXPECT_LT(glm::distance(m.coarse->BoundsMax(), m.BoundsMax()), pixel) << what;
        }
        EXPECT_LT(double(small), 0.75 * double(full)) << weapon << " tier " << tier;
        e.DestroyImmediate(model);
      }
  EXPECT_EQ(figures, 110);
}

}  // namespace
