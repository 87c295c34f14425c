/*
 * Describes the two draw boards and a grid board for cubes as templates, whose lambdas do the work
 * when an object is built from them. On both draw boards a MergeDraw and a MergeChamp share one
 * root: the first is the drawing side, the second holds the units. No player slots are built here;
 * MergeDrawBonus receives a slot template and both components instead. The enemy's slots are built
 * here and listed in both. The cube board stands apart, with its own slots, drag plane and cube
 * template.
 */
#include "game/templates/DrawBoardTemplate.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "game/art/ToonPalette.h"
#include "game/merge/MergeChamp.h"
#include "game/merge/MergeCube.h"
#include "game/merge/MergeDraw.h"
#include "game/merge/MergeDrawBonus.h"
#include "game/templates/BoardLayers.h"
#include "game/templates/BoardTemplate.h"
#include "game/templates/SlotTemplate.h"

namespace {
constexpr glm::vec3 kLift{0, 0.6f, 0};  // the line floats at the units' waist

// Leaves the slot list empty: MakeEnemy fills it itself, MakePlayer passes the board on to the
// layout.
MergeChamp* AddChampBoard(engine::SceneObject& root, ChampionOrigin::Team team) {
  auto* champ = root.AddComponent<MergeChamp>();
  champ->team = team;
  champ->mergeSlotLayer = 0;  // the draw board reads the pointer; this one only holds the units
  champ->showLevelLabel = true;
  champ->flipFaceOnAdd = team == ChampionOrigin::Team::Enemy;
  return champ;
}
}  // namespace

engine::ObjectTemplate DrawBoardTemplate::MakePlayer() {
  return {"BonusPlayerBoard", [](engine::SceneObject& root) {
            auto* draw = root.AddComponent<MergeDraw>();
            draw->mergeSlotLayer = BoardLayers::kSlotMask;
            draw->draggingOffset = kLift;
            draw->isDrawLine = true;
            auto* lineObj = engine::CreateObject("DrawLine", &root.GetTransform());
            auto* line = lineObj->AddComponent<engine::LineRenderer>();
            line->width = 0.22f;
            line->color = {1.f, 0.92f, 0.35f, 0.95f};
            // Hidden at the start, so no line shows before there is one to draw.
            lineObj->SetActive(false);
            draw->drawLine = line;
            auto* champ = AddChampBoard(root, ChampionOrigin::Team::Player);
            champ->playAppearSFX = true;
            auto* layout = root.AddComponent<MergeDrawBonus>();
            layout->slot = {"BonusSlot", [](engine::SceneObject& s) { SlotTemplate::Build(s, ChampionOrigin::Team::Player); }};
            layout->mergeDraw = draw;
            layout->mergeChamp = champ;
          }};
}

engine::ObjectTemplate DrawBoardTemplate::MakeEnemy() {
  return {"BonusEnemyBoard", [](engine::SceneObject& root) {
            auto* draw = root.AddComponent<MergeDraw>();
            // An empty mask matches no layer, so a pointer ray using it can't pick the enemy's
            // slots.
            draw->mergeSlotLayer = 0;
            auto* champ = AddChampBoard(root, ChampionOrigin::Team::Enemy);
            for (int i = 0; i < kEnemySlots; ++i) {
              auto* o = engine::CreateObject("Slot" + std::to_string(i), &root.GetTransform());
              // Centres the row on x = 0: five slots, for example, would stand at -2, -1, 0, 1 and
              // 2 times the spacing.
              const float x = (float(i) - float(kEnemySlots - 1) / 2) * kEnemySpacing;
              o->GetTransform().SetLocalPosition({x, 0, kEnemyLineZ});
              MergeChampSlot* s = SlotTemplate::Build(*o, ChampionOrigin::Team::Enemy);
              s->showGround = false;
              // The same slot goes into both lists at the same index; keep the two in step.
              draw->slots.emplace_back(s);
              champ->slots.emplace_back(s);
            }
          }};
}

engine::ObjectTemplate DrawBoardTemplate::MakeCubeBoard(int columns, int rows, float spacing) {
  return {"CubeBoard", [columns, rows, spacing](engine::SceneObject& root) {
            auto* board = root.AddComponent<MergeCube>();
            board->mergeSlotLayer = BoardLayers::kSlotMask;
            board->draggingOffset = kLift;
            board->plane = BoardTemplate::AddDragPlane(root);
            // Made once, outside the loop, and used for all the slots.
            auto pad = engine::Mesh::Cylinder(0.55f, 0.04f, 24);
            // With zero columns or rows the loop doesn't run, so the division by columns below is
            // never reached.
            for (int i = 0; i < columns * rows; ++i) {
              auto* o = engine::CreateObject("Slot" + std::to_string(i), &root.GetTransform());
              o->SetLayer(BoardLayers::kSlot);
              // Fills row by row, centred on the root. With 3 columns, 2 rows and spacing 1.5,
              // slot 4 is column 1 of row 1, at x = 0 and z = 0.75.
              o->GetTransform().SetLocalPosition(
                  {(float(i % columns) - float(columns - 1) / 2) * spacing, 0, (float(i / columns) - float(rows - 1) / 2) * spacing});
              auto* box = o->AddComponent<engine::BoxCollider>();
              // Centred at 0.7, the box spans y from 0 to 1.4 and so stands on the slot's ground
              // level. With a spacing under 1.1, neighbouring boxes would overlap.
              box->size = {1.1f, 1.4f, 1.1f};
              box->center = {0, 0.7f, 0};
              box->isTrigger = true;
              box->collisionMask = 0;  // only the pointer's ray looks for slots
              // Starts switched off, so the pointer's ray misses the slot until its collider is
              // enabled.
              box->SetEnabled(false);
              o->AddComponent<engine::MeshRenderer>(pad, ToonPalette::Overlay({1, 1, 1, 0.5f}));
              auto* slot = o->AddComponent<MergeCubeSlot>();
              slot->SetCollider(box);
              board->slots.emplace_back(slot);
            }
            board->cubeTemplate = {"TestCube", [](engine::SceneObject& c) {
                                     auto* cube = c.AddComponent<TestCube>();
                                     auto* body = engine::CreateObject("Body", &c.GetTransform());
                                     // Half the box's height of 0.8, so the cube rests on its
                                     // object's origin; the label's offset of 0.9 is then just
                                     // above its top.
                                     body->GetTransform().SetLocalPosition({0, 0.4f, 0});
                                     body->AddComponent<engine::MeshRenderer>(engine::Mesh::Box({0.8f, 0.8f, 0.8f}),
                                                                              ToonPalette::Toon({0.95f, 0.6f, 0.3f, 1}));
                                     auto* label = c.AddComponent<engine::TextLabel3D>();
                                     label->height = 0.5f;
                                     label->offset = {0, 0.9f, 0};
                                     cube->textMesh = label;
                                   }};
          }};
}
