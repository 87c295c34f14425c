/*
 * Building a TestFamilies against a live engine creates the database, the origins and their linked
 * levels in one pass and hands shared ownership to the engine's assets, while the struct keeps
 * only raw pointers into them. Each level's template calls back into BuildUnit, so units come into
 * being at instantiation, not here. Tests fetch a level through Data and may change its fields
 * before spawning from it.
 */
#pragma once
// Content for board and unit tests: four families of twelve levels each, registered as the game
// database, with a small unit template (unit, animation parameters, relay, outline renderer).
#include <array>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/AnimParams.h"
#include "game/battle/Champion.h"
#include "game/battle/ChampionAnimEvent.h"
#include "game/battle/ToonOutlineControl.h"
#include "game/data/ChampionData.h"
#include "game/data/ChampionOrigin.h"
#include "game/data/GameDatabase.h"

struct TestFamilies {
  static constexpr int kLevels = 12;
  GameDatabase* db = nullptr;
  std::array<ChampionOrigin*, 4> origins{};  // player melee, player ranged, enemy melee, enemy ranged
  // Optional projectile template for the ranged families' units.
  engine::ObjectTemplate projectile;

  // Level counts from one: Data(1, 0, 2) reads origins[1] and upgradeTree[1]. Nothing is range
  // checked, so type and team must be 0 or 1 and level 1 to kLevels.
  ChampionData* Data(int type, int team, int level) const { return origins[type + 2 * team]->upgradeTree[level - 1]; }

  explicit TestFamilies(engine::Engine& e) {
    auto database = std::make_shared<GameDatabase>();
    db = database.get();
    for (int team = 0; team < 2; ++team)
      for (int type = 0; type < 2; ++type) {
        auto origin = std::make_shared<ChampionOrigin>();
        origin->uid = std::to_string(type);
        origin->atkType = static_cast<ChampionOrigin::Type>(type);
        origin->unique_name = (team ? "enemy_" : "player_") + std::string(type ? "ranged" : "melee");
        // Starts afresh for each family, so no upgrade link crosses from one family to the next.
        ChampionData* prev = nullptr;
        for (int level = 1; level <= kLevels; ++level) {
          auto d = std::make_shared<ChampionData>();
          d->unique_name = origin->unique_name + "_" + std::to_string(level);
          d->origin = origin.get();
          d->prevUpgrade = prev;
          if (prev) prev->nextUpgrade = d.get();
          d->atkRange = type ? 5.f : 1.f;
          ChampionData* raw = d.get();
          // Captures the fixture's address, so the fixture must not be moved and must outlive
          // every instantiation. The data is captured raw because a shared pointer stored inside
          // its own object would keep it alive forever.
          d->objectTemplate = engine::ObjectTemplate{d->unique_name, [this, raw, type](engine::SceneObject& root) {
                                                       BuildUnit(root, raw, type == 1);
                                                     }};
          origin->upgradeTree.push_back(raw);
          prev = raw;
          e.Assets().Add(d);
        }
        origin->init_champion = origin->upgradeTree.front();
        origins[type + 2 * team] = origin.get();
        e.Assets().Add(origin);
      }
    db->SetChampionOrigins(origins);
    e.Assets().Add(database);
  }

  // Runs at each instantiation, so a projectile template assigned after construction still reaches
  // ranged units spawned later.
  void BuildUnit(engine::SceneObject& root, ChampionData* data, bool ranged) const {
    auto* c = root.AddComponent<Champion>();
    c->soData = data;
    auto* model = engine::CreateObject("Model", &root.GetTransform());
    c->animator = model->AddComponent<AnimParams>();
    c->animEvent = model->AddComponent<ChampionAnimEvent>();
    auto* body = model->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(),
                                                           engine::Material::CreateToon(glm::vec4(1)));
    auto* outline = root.AddComponent<ToonOutlineControl>();
    outline->rends.emplace_back(body);
    c->outline = outline;
    if (ranged && projectile) c->projectileTemplate = projectile;
  }
};
