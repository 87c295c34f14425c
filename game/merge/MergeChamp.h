#pragma once
// The board of battle units: the merge rule (same level of the same family, with a next level),
// merges with their effects, highlights, the drop animation, adding and removing units, and the
// board positioning string in both directions.
#include <functional>
#include <string>

#include "engine/core/ObjectTemplate.h"
#include "game/battle/Champion.h"
#include "game/data/ChampionOrigin.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeChampSlot.h"

class MergeChamp : public MergeBase<Champion> {
 public:
  ChampionOrigin::Team team = ChampionOrigin::Team::Player;
  bool showLevelLabel = false;
  bool showHPBar = true;          // units show their bar once the fight activates them
  bool highlightOnHover = false;  // highlight the occupied slot under the pointer while idle
  bool playAppearVFX = true;
  bool playAppearSFX = false;     // off while a saved board loads, so loading is silent
  bool flipFaceOnAdd = false;     // turn added units half round (the enemy faces the player)
  // Played when the nearest slot of a carry changes to one that offers no merge; may be empty.
  std::function<void()> hoveringHaptic;
  engine::Ref<MergeChampSlot> hoveringSlot;  // occupied slot under the pointer (with highlightOnHover)

  void ForceEndDragging();
  void AddChampionAtSlot(const engine::ObjectTemplate& champ, Slot* slot);
  void AddChampionAtSlot(const engine::ObjectTemplate& champ, int slotID);
  void AddChampionAtFirstEmptySlot(const engine::ObjectTemplate& champ);
  void AddChampionAtLastEmptySlot(const engine::ObjectTemplate& champ);
  // champID: family type number (0 melee, 1 ranged) of this board's team; adds its first level.
  void AddChampionAtFirstEmptySlot(int champID);
  void AddChampionAtLastEmptySlot(int champID);
  void RemoveChampionAtSlot(Slot* slot);
  void RemoveChampionFirstSlot();
  void ClearAllChampion();

  std::string SerializePositioning() const;
  std::string SerializePositioningWithLog() const;
  void DeserializePositioning(const std::string& pos);
  void SetActiveGround(bool status);

  MergeChampSlot* ChampSlotAt(int index) const { return dynamic_cast<MergeChampSlot*>(SlotAt(index)); }
  MergeChampSlot* LastHighlightSlot() const { return lastHighlightSlot.Get(); }

 protected:
  bool CanMerge(Champion* fromUnit, Champion* toUnit) override;
  void DoMerge(Slot& fromSlot, Slot& toSlot) override;
  void OnStartDragging(Champion* target) override;
  void OnDragging(Champion* target) override;
  void OnEndDragging(Slot* targetSlot) override;
  void PlayDropFeedback(MergeChampSlot* to);
  void OnUpdate() override;

 private:
  void RemoveChampionAtSlot(int index);
  void ShowBarOnActivate(Champion& unit);
  const engine::ObjectTemplate* InitTemplateOf(int champID) const;

  engine::Ref<MergeChampSlot> lastHighlightSlot;
};
