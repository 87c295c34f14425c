/*
 * Builds a small stage with two boards made from the game's template and a driver behaviour that
 * turns keys into calls on them. Each update the driver handles the board-wide keys first, then
 * flips its on/off switches, then runs the unit keys for the units now standing in slots, and last
 * moves the shots in flight. Units announce a shot through their event, which puts a projectile in
 * the driver's list until it lands.
 */
#include "game/scenes/SceneStage.h"
#include "game/scenes/BoardTestScene.h"

#include <fmt/format.h>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ToonPalette.h"
#include "game/battle/Champion.h"
#include "game/battle/Projectile.h"
#include "game/data/BoardShape.h"
#include "game/data/ChampionData.h"
#include "game/data/GameDatabase.h"
#include "game/merge/MergeChamp.h"
#include "game/templates/BoardTemplate.h"

namespace {

// Drives the bench from the keyboard; the boards handle the mouse themselves.
class BoardTestDriver : public engine::Behaviour {
 public:
  // Assigned by the scene builder after the component is added; until both are set OnUpdate does
  // nothing, and the helpers below rely on that check.
  engine::Ref<MergeChamp> player, enemy;

 protected:
  void OnUpdate() override {
    using engine::Input;
    if (!player || !enemy) return;
    if (Input::GetKeyDown("1")) player->AddChampionAtFirstEmptySlot(0);
    if (Input::GetKeyDown("2")) player->AddChampionAtFirstEmptySlot(1);
    if (Input::GetKeyDown("3")) enemy->AddChampionAtFirstEmptySlot(0);
    if (Input::GetKeyDown("4")) enemy->AddChampionAtFirstEmptySlot(1);
    if (Input::GetKeyDown("c")) {
      player->ClearAllChampion();
      enemy->ClearAllChampion();
    }
    if (Input::GetKeyDown("p")) {
      engine::Log::Info(fmt::format("player board {}", player->SerializePositioning()));
      engine::Log::Info(fmt::format("enemy board  {}", enemy->SerializePositioning()));
    }
    if (Input::GetKeyDown("x")) {
      // Both strings are taken before either board is rebuilt, so the two layouts come from the
      // same moment.
      const std::string a = player->SerializePositioning(), b = enemy->SerializePositioning();
      player->DeserializePositioning(a);
      enemy->DeserializePositioning(b);
    }
    // The switches flip here, once per press and before the unit loop. Flipped inside Keys they
    // would change again for each unit, and neighbours would get opposite orders.
    if (Input::GetKeyDown("r")) running = !running;
    if (Input::GetKeyDown("g")) dragging = !dragging;
    if (Input::GetKeyDown("o")) outlined = !outlined;
    // Units returns a fresh list, read after the board keys above, so units added or rebuilt in
    // this frame are included and cleared slots are not.
    for (Champion* u : Units()) Keys(*u);
    Fly();
  }

 private:
  std::vector<Champion*> Units() const {
    std::vector<Champion*> out;
    for (MergeChamp* b : {player.Get(), enemy.Get()})
      for (auto& s : b->slots)
        if (Champion* u = s ? s->Unit() : nullptr) out.push_back(u);
    return out;
  }
  std::vector<Champion*> Opponents(const Champion& u) const {
    // The side is read from the hierarchy and not from teamID, which this bench sets just when f
    // is pressed.
    const MergeChamp* other = u.GetTransform().IsChildOf(&player->GetTransform()) ? enemy.Get() : player.Get();
    std::vector<Champion*> out;
    for (auto& s : other->slots)
      if (Champion* c = s ? s->Unit() : nullptr) out.push_back(c);
    return out;
  }

  void Keys(Champion& u) {
    using engine::Input;
    // Keys runs every frame, so the id set keeps the subscription to one per unit; without it each
    // frame would add another handler and one attack would launch many projectiles.
    if (!watched.contains(u.InstanceId())) {
      watched.insert(u.InstanceId());
      u.onFireProjectile.Add([this](Champion* c) { Shoot(*c); });
    }
    if (Input::GetKeyDown("a") && u.state != Champion::State::DEAD) {
      // The target is chosen before the blow because Shoot reads it from the unit and gives up
      // when there is none.
      u.FindTargetInList(Opponents(u));
      u.DealBlow();
    }
    // Sent on the press alone: a unit added while running is on gets no Seek from here until r is
    // pressed twice, off and on again.
    if (Input::GetKeyDown("r")) running ? u.Seek() : u.Stop();
    if (Input::GetKeyDown("f") && u.state != Champion::State::DEAD) {
      // The team is set before Activate, so the unit already has its side when it starts: 0 under
      // the player's board, 1 otherwise.
      u.teamID = u.GetTransform().IsChildOf(&player->GetTransform()) ? 0 : 1;
      u.Activate();
    }
    if (Input::GetKeyDown("d") && u.state != Champion::State::DEAD) u.Die();
    if (Input::GetKeyDown("v")) u.DanceVictory();
    if (Input::GetKeyDown("g")) u.DoDrag(dragging);
    if (Input::GetKeyDown("l")) u.DoLand();
    if (Input::GetKeyDown("o")) u.SetActiveOutline(outlined);
    if (Input::GetKeyDown("h") && u.state != Champion::State::DEAD) {
      u.SetActiveHPBar(true);
      // A tenth of the unit's hp by whole-number division, but at least 1: hp 250 takes 25, while
      // hp 5 would give 0 and takes 1.
      u.SufferDamage(std::max(1, u.soData ? u.soData->hp / 10 : 1));
    }
  }

  // Shots fly to their target and burst there; the bench deals no damage.
  void Shoot(Champion& shooter) {
    Champion* t = shooter.target.Get();
    if (!t || !shooter.soData) return;
    Projectile* p = shooter.GetProjectileFromPool();
    if (!p) return;
    // A shooter without a spawn point fires from one unit above its own position.
    glm::vec3 from = shooter.projectileSpawnPoint ? shooter.projectileSpawnPoint->GetTransform().Position()
                                                  : shooter.GetTransform().Position() + glm::vec3(0, 1, 0);
    p->GetTransform().SetPosition(from);
    p->Init(t, *shooter.soData);
    flying.emplace_back(p);
  }
  // Advances each shot once per frame. Move below 1 means still under way; otherwise the shot is
  // disposed and erased. The index stays put after an erase because the next shot has slid into
  // that place. A reference whose projectile is gone is just dropped. Running after Keys, this
  // also gives a shot fired by a key its first step in the same frame.
  void Fly() {
    for (size_t i = 0; i < flying.size();) {
      Projectile* p = flying[i].Get();
      if (p && p->Move() < 1) {
        ++i;
        continue;
      }
      if (p) p->Dispose();
      flying.erase(flying.begin() + static_cast<long>(i));
    }
  }

  bool running = false, dragging = false, outlined = false;
  // Ids of units already subscribed to; entries stay for the life of the driver.
  std::set<uint64_t> watched;
  std::vector<engine::Ref<Projectile>> flying;
};

}  // namespace

void BuildBoardTestScene(engine::Scene& scene) {
  engine::Engine& e = engine::Engine::Current();

  BuildSceneStage(scene, {.eye = {0, 13.5f, -11.8f},
                          .lookAt = {0, 0, -1.2f},
                          .fieldOfView = 52,
                          .clearColor = {0.56f, 0.8f, 0.96f, 1},
                          .sunEuler = {50, 20, 0},
                          .sunName = "Sun"});

  auto* ground = e.CreateObjectIn(scene, "Ground");
  ground->AddComponent<engine::MeshRenderer>(engine::Mesh::Plane({30, 40}, {1, 1, 1, 1}),
                                             ToonPalette::Toon({0.48f, 0.74f, 0.38f, 1}));
  auto* line = e.CreateObjectIn(scene, "FieldLine");
  // Raised by 0.01 so the line does not share the ground's plane, where the two surfaces would
  // flicker.
  line->GetTransform().SetPosition({0, 0.01f, 0});
  line->AddComponent<engine::MeshRenderer>(engine::Mesh::Plane({8, 0.08f}, {1, 1, 1, 1}),
                                           ToonPalette::Overlay({1, 1, 1, 0.5f}));

  MergeChamp* boards[2] = {};
  // The loop index is both the team number and the array index, so boards[0] is the player's and
  // boards[1] the enemy's in all that follows.
  for (int team = 0; team < 2; ++team) {
    engine::SceneObject* root = e.Instantiate(BoardTemplate::Make(ChampionOrigin::Team(team)));
    e.MoveToScene(root, scene);
    root->GetTransform().SetPosition(BoardShape::RootPosition(ChampionOrigin::Team(team)));
    boards[team] = root->GetComponent<MergeChamp>();
  }
  boards[0]->showLevelLabel = true;
  boards[0]->highlightOnHover = true;
  boards[0]->playAppearSFX = true;
  boards[1]->showLevelLabel = true;
  boards[1]->playAppearSFX = true;
  // The enemy board only shows; the player's is the one the mouse drags on.
  boards[1]->SetEnabled(false);

  // The driver calls the boards' methods directly, so its keys still reach the enemy board
  // although that component is disabled.
  auto* driverObj = e.CreateObjectIn(scene, "BoardTestDriver");
  auto* driver = driverObj->AddComponent<BoardTestDriver>();
  driver->player = boards[0];
  driver->enemy = boards[1];
  if (!GameDatabase::Instance())
    engine::Log::Warning("[BoardTestScene] no game database is loaded: the number keys add nothing");
}
