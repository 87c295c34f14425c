/*
 * Checks which transform places a skin that is drawn rigidly: the root bone, else the bone list,
 * else the skin's own object. One renderer goes through bones being added and then destroyed, with
 * its matrix compared after each change.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

TEST(SkinnedMeshRendererTest, ARigidSkinIsDrawnAtItsRootBoneOrItsOwnPlaceWithoutOne) {
  engine::Engine e;
  auto* skinObj = e.CreateObject("Skin");
  skinObj->GetTransform().SetPosition({1, 0, 0});
  auto* skin = skinObj->AddComponent<engine::SkinnedMeshRenderer>(engine::Mesh::Box(), nullptr);
  EXPECT_EQ(skin->ModelMatrix(), skinObj->GetTransform().LocalToWorld());  // no bones yet

  // Each object sits on a different axis, so equal matrices show which one was picked.
  auto* first = e.CreateObject("First");
  first->GetTransform().SetPosition({0, 2, 0});
  auto* root = e.CreateObject("Root");
  root->GetTransform().SetPosition({0, 0, 3});
  skin->bones = {&first->GetTransform()};
  EXPECT_EQ(skin->ModelMatrix(), first->GetTransform().LocalToWorld());
  skin->rootBone = &root->GetTransform();  // the root bone wins over the list
  EXPECT_EQ(skin->ModelMatrix(), root->GetTransform().LocalToWorld());
  // The test leaves rootBone set, so a destroyed bone has to count as none.
  e.DestroyImmediate(root);
  EXPECT_EQ(skin->ModelMatrix(), first->GetTransform().LocalToWorld());
  // The list still holds its one entry here, now for a destroyed object.
  e.DestroyImmediate(first);
  EXPECT_EQ(skin->ModelMatrix(), skinObj->GetTransform().LocalToWorld());
}

}  // namespace
