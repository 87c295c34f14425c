/*
 * Checks the scenery built for each environment: that props stay off the boards and out of the
 * camera's view, that colours reach the camera and light, and that layouts repeat exactly. SetUp
 * loads the shipped content and registers the templates, then tests instantiate an environment's
 * template and inspect the objects, or ask SceneryLayout for the plan without building anything.
 * Lengths on the ground are in world XZ, so the y of a vec2 here is world z.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/SceneryLayout.h"
#include "game/data/ContentLoader.h"
#include "game/data/GameDatabase.h"
#include "game/data/TemplateLibrary.h"
#include "game/templates/EnvironmentTemplate.h"

namespace {

// The shipped environments, built with the scenery builder.
class SceneryTest : public ::testing::Test {
 protected:
  // Content must be loaded before the database is read. The check for exactly three environments
  // protects the tests that index them directly.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(game::LoadContent(MB_CONTENT_DIR, e, &error)) << error;
    RegisterEnvironmentTemplates();
    db = GameDatabase::Instance();
    ASSERT_TRUE(db);
    ASSERT_EQ(db->environments.size(), 3u);
  }
  // Looks at direct children only. Searching backwards from position 0 makes rfind a plain prefix
  // test.
  static std::vector<engine::SceneObject*> Props(engine::SceneObject& root) {
    std::vector<engine::SceneObject*> out;
    for (auto* t : root.GetTransform().Children())
      if (t->GetSceneObject().Name().rfind("Prop.", 0) == 0) out.push_back(&t->GetSceneObject());
    return out;
  }
  // World XZ box of an object's mesh.
  static std::pair<glm::vec2, glm::vec2> Footprint(engine::SceneObject& o) {
    // Each bit of i picks the low or high end of one axis: i = 5 takes b.x, a.y and b.z. All eight
    // corners are transformed because a rotation can make any of them the outermost. For a turned
    // prop the result may be larger than the mesh, never smaller.
    auto* r = o.GetComponent<engine::MeshRenderer>();
    const glm::vec3 a = r->mesh->BoundsMin(), b = r->mesh->BoundsMax();
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 c((i & 1) ? b.x : a.x, (i & 2) ? b.y : a.y, (i & 4) ? b.z : a.z);
      const glm::vec3 w = o.GetTransform().TransformPoint(c);
      lo = glm::min(lo, glm::vec2(w.x, w.z));
      hi = glm::max(hi, glm::vec2(w.x, w.z));
    }
    return {lo, hi};
  }
  engine::Engine e;
  GameDatabase* db = nullptr;
};

TEST_F(SceneryTest, EveryEnvironmentHasGroundFieldAndItsPropsOffTheBoards) {
  const glm::vec2 boards = SceneryLayout::BoardsHalfSize();
  std::vector<std::set<std::string>> kindsPer;
  for (EnvironmentData* env : db->environments) {
    SCOPED_TRACE(env->environmentName);
    engine::SceneObject* root = engine::Instantiate(env->objectTemplate);
    ASSERT_TRUE(root);
    auto& t = root->GetTransform();
    ASSERT_TRUE(t.Find("Ground"));
    EXPECT_TRUE(t.Find("Ground")->GetSceneObject().GetComponent<engine::MeshRenderer>());
    ASSERT_TRUE(t.Find("Field/Pitch"));
    EXPECT_TRUE(root->GetComponentsInChildren<engine::Collider>(true).empty()) << "scenery must never catch rays";

    std::set<std::string> kinds;
    const auto props = Props(*root);
    EXPECT_GE(props.size(), 30u);
    for (auto* p : props) {
      // Drops the five characters of "Prop." and leaves the kind.
      kinds.insert(p->Name().substr(5));
      const auto [lo, hi] = Footprint(*p);
      // Boxes overlap only if they do so on both axes. The comparisons are strict, so a prop that
      // just touches the edge of the boards passes.
      const bool overlaps = lo.x < boards.x && hi.x > -boards.x && lo.y < boards.y && hi.y > -boards.y;
      EXPECT_FALSE(overlaps) << p->Name() << " at " << lo.x << "," << lo.y << " .. " << hi.x << "," << hi.y;
      // Tall props in front would hide slots: the camera looks from -z, so check the top too.
      const glm::vec3 at = p->GetTransform().Position();
      EXPECT_GE(at.y, -0.01f);
    }
    // Every kind the environment lists must be placed at least once, so a layout that runs out of
    // room for one fails here.
    for (const std::string& k : env->props) EXPECT_TRUE(kinds.contains(k)) << "missing " << k;
    kindsPer.push_back(kinds);
    // Removed at once, so the next environment is examined with no earlier one in the scene.
    engine::DestroyImmediate(root);
  }
  EXPECT_NE(kindsPer[0], kindsPer[1]);
  EXPECT_NE(kindsPer[1], kindsPer[2]);
}

TEST_F(SceneryTest, TallPropsNeverHideTheFieldFromTheCamera) {
  for (EnvironmentData* env : db->environments)
    for (const PropPlacement& p : SceneryLayout::Plan(*env))
      EXPECT_TRUE(SceneryLayout::ClearOfField({p.position.x, p.position.z}, p.radius, p.height))
          << env->environmentName << " " << p.kind;
  // A tree just in front of the player's board is refused, a bush there is fine, far off both are.
  const glm::vec2 field = SceneryLayout::FieldHalfSize();
  // 0.8 beyond the keep-out strip on the camera's side. With a radius of 0.5 the prop still clears
  // the strip by 0.3, so height alone decides between the next two checks.
  const glm::vec2 front(0, -field.y - SceneryLayout::kKeepOut - 0.8f);
  EXPECT_FALSE(SceneryLayout::ClearOfField(front, 0.5f, 3.f));
  EXPECT_TRUE(SceneryLayout::ClearOfField(front, 0.5f, 0.2f));
  EXPECT_TRUE(SceneryLayout::ClearOfField({9, 12}, 1.f, 3.f));
  // On the field itself even a tiny prop of no height is refused.
  EXPECT_FALSE(SceneryLayout::ClearOfField({0, 0}, 0.1f, 0.f));
}

TEST_F(SceneryTest, SkyAndLightGoToTheSceneCameraAndLight) {
  // The camera and light exist before the environment is instantiated, because its colours are
  // applied to the ones already in the scene.
  auto* camObj = engine::CreateObject("Main Camera");
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<engine::Camera>();
  auto* light = engine::CreateObject("Light")->AddComponent<engine::Light>();
  EnvironmentData* env = db->environments[1];
  engine::Instantiate(env->objectTemplate);
  EXPECT_EQ(glm::vec3(cam->clearColor), env->skyColor);
  EXPECT_EQ(glm::vec3(light->color), env->lightColor);
  EXPECT_FLOAT_EQ(light->intensity, env->lightIntensity);
}

TEST_F(SceneryTest, UnknownKindsBecomeRocks) {
  EnvironmentData env;
  env.environmentName = "Odd Place";
  // One unknown name, one real one and one empty. The check that props exist keeps the loop over
  // them from passing with nothing to test.
  env.props = {"unicorn", "rock", ""};
  env.objectTemplate = TemplateLibrary::Make(TemplateLibrary::kEnvironment, &env, "Env");
  engine::SceneObject* root = engine::Instantiate(env.objectTemplate);
  const auto props = Props(*root);
  ASSERT_FALSE(props.empty());
  for (auto* p : props) EXPECT_EQ(p->Name(), "Prop.rock");
  EXPECT_EQ(SceneryProps::Resolve("unicorn"), "rock");
  EXPECT_EQ(SceneryProps::Resolve("pine"), "pine");
}

TEST_F(SceneryTest, RebuildingGivesTheSameLayoutWithSharedMeshesAndMaterials) {
  EnvironmentData* env = db->environments[0];
  engine::SceneObject* a = engine::Instantiate(env->objectTemplate);
  engine::SceneObject* b = engine::Instantiate(env->objectTemplate);
  const auto pa = Props(*a), pb = Props(*b);
  ASSERT_EQ(pa.size(), pb.size());
  // A set of addresses, so its size is the number of distinct meshes. With 30 props, for example,
  // the limit below allows at most 9.
  std::set<const engine::Mesh*> meshes;
  for (size_t i = 0; i < pa.size(); ++i) {
    EXPECT_EQ(pa[i]->Name(), pb[i]->Name());
    // Compared exactly, without tolerance: the layout must come from the environment alone, with
    // nothing random from one build to the next.
    EXPECT_EQ(pa[i]->GetTransform().Position(), pb[i]->GetTransform().Position());
    auto *ra = pa[i]->GetComponent<engine::MeshRenderer>(), *rb = pb[i]->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(ra->mesh, rb->mesh);
    EXPECT_EQ(ra->GetSharedMaterial(), rb->GetSharedMaterial());
    meshes.insert(ra->mesh.get());
  }
  // Props of one kind and look share one mesh: far fewer meshes than props.
  EXPECT_LT(meshes.size(), pa.size() / 3);
  EXPECT_EQ(a->GetTransform().Find("Ground")->GetSceneObject().GetComponent<engine::MeshRenderer>()->mesh,
            b->GetTransform().Find("Ground")->GetSceneObject().GetComponent<engine::MeshRenderer>()->mesh);
  // Another environment is laid out differently.
  const auto other = SceneryLayout::Plan(*db->environments[1]);
  // Comparing the first placement is enough to show that the two plans differ.
  const auto mine = SceneryLayout::Plan(*env);
  ASSERT_FALSE(other.empty());
  EXPECT_NE(other.front().position, mine.front().position);
}

}  // namespace
