#pragma once
// The draw-chain board: press on a unit and, without lifting, draw a path through neighbouring
// occupied slots; on release every unit of the path flies to the path's centre and becomes one
// unit whose level is the sum of theirs, of the family of the unit where the path ended. One
// merge per board: after it the board takes no input.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/battle/Champion.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeChampSlot.h"

class ChampionData;
namespace engine {
class LineRenderer;
}

class MergeDraw : public MergeBase<Champion> {
 public:
  // Seconds from the release: the units arrive and the new unit appears; then the merge is done.
  static constexpr float kGatherTime = 1.f;
  static constexpr float kDoneTime = 1.6f;
  static constexpr float kGrowTime = 0.5f;
  static constexpr float kStartScale = 0.25f;
  // Highest upgrade-tree index a merge produces (a level-11 unit).
  static constexpr int kMaxTreeIndex = 10;

  engine::Event<> onStartDrawing;     // a press started a chain
  engine::Event<> onCancelDrawing;    // a chain ended without a merge (a single tap, a path that makes nothing)
  int mergeMaxUnit = 5;               // the level's longest path; the enemy's level derives from it
  bool isDrawLine = false;            // show the drawn path as a line
  engine::Ref<engine::LineRenderer> drawLine;  // the line along the path; may be empty
  float neighborDistance = 1;         // world units

  bool CanMerge(Champion*, Champion*) override { return true; }
  bool IsNeighborSlot(const Slot& a, const Slot& b) const;
  bool IsMerging() const { return merging; }
  // Board indices of the chain, where the drawing started first.
  std::vector<int> ChainIndices() const;
  // The data a chain of these units, ending on `head`, merges into; null when the family has none.
  static const ChampionData* MergeResult(const std::vector<Champion*>& units, const Champion& head);

 protected:
  void OnUpdate() override;

 private:
  MergeChampSlot* Head() const { return selectingSlots.empty() ? nullptr : selectingSlots.back().Get(); }
  void Press();
  void Release();
  void AddSlotToList(MergeChampSlot& slot);
  void UpdateSlotInList(MergeChampSlot& slot);
  void RemoveSlotFromList();
  void RemoveAllFromList();
  void ShowLine(bool show);
  void DoMerge();

  // The chain: back() is the head (the chain's current end), front() the slot the drawing began on.
  std::vector<engine::Ref<MergeChampSlot>> selectingSlots;
  bool merging = false;  // set at the merge's start and never cleared
  bool loggedIgnored = false;
};
