/*
 * Builds a bonus level's board by placing one slot per map position and handing the same slots to
 * the draw board and the champion board. Init must run before either board is used, since it
 * replaces their slot lists and sets the drawing limits from the map.
 */
#include "game/merge/MergeDrawBonus.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/data/GameDatabase.h"
#include "game/data/LevelBonusData.h"

bool MergeDrawBonus::Init(int x) {
  MergeDraw* draw = mergeDraw.Need(*this, "mergeDraw");
  MergeChamp* champ = mergeChamp.Need(*this, "mergeChamp");
  const GameDatabase* db = GameDatabase::Instance();
  const LevelBonusData* map = db ? db->BonusMapFor(x) : nullptr;
  if (!map) {
    engine::Log::Warning(fmt::format("[MergeDrawBonus] no bonus maps are loaded: bonus level {} has no board", x));
    return false;
  }
  // The template is not a Required field, so its absence is reported by hand.
  if (!slot) Wiring::ReportUnset(*this, "slot");
  if (!draw || !champ || !slot) return false;
  if (x < 0 || x >= static_cast<int>(db->mapBonusData.size()))
    engine::Log::Info(fmt::format("[MergeDrawBonus] bonus level {} is past the {} maps: it plays map \"{}\"", x,
                                  db->mapBonusData.size(), map->name));
  draw->neighborDistance = map->neighborDist;
  draw->mergeMaxUnit = map->mergeMaxUnit;
  // Both lists are emptied and later filled side by side, so an index from one board names the
  // same slot on the other, and slots from an earlier layout are no longer listed.
  draw->slots.clear();
  champ->slots.clear();
  for (size_t i = 0; i < map->childPos.size(); ++i) {
    engine::SceneObject* o = engine::Instantiate(slot, map->childPos[i], glm::quat(1, 0, 0, 0), &GetTransform());
    if (!o) continue;
    o->SetName(fmt::format("Slot{}", i));
    auto* s = o->GetComponent<MergeChampSlot>();
    if (!s) {
      engine::Log::Error(fmt::format("[MergeDrawBonus] slot template \"{}\" has no MergeChampSlot", slot.name));
      engine::Destroy(o);
      return false;
    }
    draw->slots.emplace_back(s);
    champ->slots.emplace_back(s);
  }
  return true;
}
