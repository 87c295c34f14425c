#pragma once
// A merge battle without a HUD or camera: the test families, two 15-slot boards facing each other
// across the field, and the executor with a GPMerge on one object. Units strike the moment they
// deal a blow (their attack trigger fires the hit or the shot at once), so fights are short and
// exact.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/battle/AnimParams.h"
#include "game/battle/Champion.h"
#include "game/battle/ChampionAnimEvent.h"
#include "game/battle/DealDamageSingleTarget.h"
#include "game/data/PlayerSave.h"
#include "game/gameplay/GPExecutor.h"
#include "game/gameplay/GPMerge.h"
#include "game/gameplay/GameTutorial.h"
#include "game/merge/MergeChamp.h"
#include "game/ui/UIManager.h"
#include "tests/game/battle/BattleFixture.h"

struct FightFixture {
  static constexpr float kSpacing = 1.5f;  // world units between slot centres
  static constexpr float kFieldGap = 6.f;  // world units between the two front rows

  engine::Engine& e;
  TestFamilies families;
  engine::SceneObject* root = nullptr;
  GPExecutor* exec = nullptr;
  GPMerge* mode = nullptr;
  MergeChamp* player = nullptr;
  MergeChamp* enemy = nullptr;
  bool instantStrikes = true;  // a blow hits (or fires) in the same frame
  GameTutorial* tutorial = nullptr;  // given to the mode when set before Build

  explicit FightFixture(engine::Engine& engine) : e(engine), families(engine) {
    for (auto* origin : families.origins)
      for (ChampionData* d : origin->upgradeTree) {
        const bool ranged = origin->atkType == ChampionOrigin::Type::Range;
        d->objectTemplate = engine::ObjectTemplate{d->unique_name, [this, d, ranged](engine::SceneObject& r) {
                                                     families.BuildUnit(r, d, ranged);
                                                     Arm(r, ranged);
                                                   }};
      }
  }

  // Gives a unit its damage dealer and makes its attack trigger strike at once.
  void Arm(engine::SceneObject& unitRoot, bool ranged) {
    unitRoot.AddComponent<DealDamageSingleTarget>();
    auto* c = unitRoot.GetComponent<Champion>();
    AnimParams* params = c->animator.Get();
    engine::Ref<ChampionAnimEvent> ev = c->animEvent;
    const int attack = Champion::Anim().attack;
    params->sink.setTrigger = [this, ev, attack, ranged](int id) {
      if (id != attack || !instantStrikes || !ev) return;
      if (ranged)
        ev->FireProjectile();
      else
        ev->DoAttack();
    };
  }

  MergeChamp* MakeBoard(const std::string& name, ChampionOrigin::Team team, bool mirrored) {
    auto* o = engine::CreateObject(name, &root->GetTransform());
    auto* b = o->AddComponent<MergeChamp>();
    b->team = team;
    b->flipFaceOnAdd = mirrored;
    for (int i = 0; i < 15; ++i) {
      auto* so = engine::CreateObject("Slot" + std::to_string(i), &o->GetTransform());
      // Row 2 (slots 10..14) is the front row; the enemy's front row faces the player's.
      const float row = float(i / 5) * kSpacing;
      const float z = mirrored ? kFieldGap + 2 * kSpacing + (2 * kSpacing - row) : row;
      so->GetTransform().SetLocalPosition({kSpacing * float(i % 5), 0, z});
      auto* s = so->AddComponent<MergeChampSlot>();
      s->ground = engine::CreateObject("Ground", &so->GetTransform());
      b->slots.emplace_back(s);
    }
    return b;
  }

  // Builds the level: the player's board from the save, the enemy's from `enemyBoard`.
  void Build(const std::string& playerBoard, const std::string& enemyBoard) {
    PlayerSave::SetPlayerBoard(playerBoard);
    root = engine::CreateObject("Gameplay");
    mode = root->AddComponent<GPMerge>();
    exec = root->AddComponent<GPExecutor>();
    exec->SetGameplay(mode);
    mode->isTest = true;
    mode->testGLD = enemyBoard;
    player = MakeBoard("PlayerBoard", ChampionOrigin::Team::Player, false);
    enemy = MakeBoard("EnemyBoard", ChampionOrigin::Team::Enemy, true);
    mode->playerBoard = player;
    mode->enemyBoard = enemy;
    mode->tutorial = tutorial;
    Frames(3);
  }

  void Frames(int n, float dt = 1.f / 60.f) {
    for (int i = 0; i < n; ++i) e.Step(dt);
  }
  // Steps until the fight has ended (or `seconds` of game time ran out); true when it ended.
  bool RunFight(float seconds = 120.f) {
    for (float t = 0; t < seconds; t += 1.f / 60.f) {
      e.Step(1.f / 60.f);
      if (mode->FightEnded()) return true;
    }
    return mode->FightEnded();
  }
};
