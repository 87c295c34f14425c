/*
 * Turns a press, drag and release into a chain of slots and then into one merged unit. OnUpdate
 * reads the pointer and grows or shortens the chain, whose outlines and optional line are kept in
 * step with it. A release cancels a chain of one slot and merges a longer one. The merge runs in
 * two delayed calls: the first replaces the gathered units with the new one, the second reports it
 * through onMergeDone. The chain must stay untouched until the first call has emptied its slots,
 * which the merging flag ensures by stopping input.
 */
#include "game/merge/MergeDraw.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tween.h"
#include "engine/render/LineRenderer.h"
#include "game/data/ChampionData.h"
#include "game/data/ChampionOrigin.h"
#include "game/merge/BoardHaptics.h"
#include "game/merge/MergeChamp.h"

bool MergeDraw::IsNeighborSlot(const Slot& a, const Slot& b) const {
  const glm::vec3 d = a.GetTransform().Position() - b.GetTransform().Position();
  // Comparing squares avoids a root, and the limit is inclusive: with neighborDistance 1.5, slots
  // exactly 1.5 apart are neighbours.
  return glm::dot(d, d) <= neighborDistance * neighborDistance;
}

std::vector<int> MergeDraw::ChainIndices() const {
  std::vector<int> out;
  for (auto& r : selectingSlots) out.push_back(IndexOf(r.Get()));
  return out;
}

// Adds up the levels and looks the sum up in the head's family, where index 0 is level 1. Levels
// 2, 1 and 3 make 6, so index 5 is taken. A sum of 14 is cut to index 10, and in a family of 8
// levels it ends at index 7, the level 8 unit. Only the head's family counts, whatever the other
// units are.
const ChampionData* MergeDraw::MergeResult(const std::vector<Champion*>& units, const Champion& head) {
  int total = 0;
  for (const Champion* u : units)
    if (u) total += u->Level();
  const ChampionOrigin* family = head.soData ? head.soData->origin : nullptr;
  if (!family || family->upgradeTree.empty()) return nullptr;
  const int want = std::clamp(total - 1, 0, kMaxTreeIndex);
  const int last = static_cast<int>(family->upgradeTree.size()) - 1;
  if (want > last)
    engine::Log::Info(fmt::format("[MergeDraw] a path of level {} is beyond the {} levels of \"{}\": it makes level {}",
                                  total, last + 1, family->unique_name, last + 1));
  return family->upgradeTree[static_cast<size_t>(std::min(want, last))];
}

void MergeDraw::OnUpdate() {
  MergePointer& p = MergePointer::Current();
  const bool pressed = p.PressedThisFrame(), released = p.ReleasedThisFrame();
  if (merging) {
    if (pressed && !loggedIgnored) {
      loggedIgnored = true;
      engine::Log::Info("[MergeDraw] this board has made its merge; further drawing is ignored");
    }
    return;
  }
  // A press and a release in one frame: the held state at the end tells which came first, so a
  // quick tap cancels instead of leaving a chain open with the pointer up.
  const bool releaseFirst = pressed && released && p.Held();
  if (released && (!pressed || releaseFirst)) Release();
  if (pressed) {
    Press();
    if (released && !releaseFirst) Release();
  }
  // A chain grows only once a press has started it, so a press on empty ground that later slides
  // over units draws nothing.
  if (!merging && p.Held() && !selectingSlots.empty())
    if (auto* slot = dynamic_cast<MergeChampSlot*>(GetHoveringSlot())) UpdateSlotInList(*slot);
}

void MergeDraw::Press() {
  RemoveAllFromList();  // a chain left open by a lost release does not carry into a new one
  if (auto* slot = dynamic_cast<MergeChampSlot*>(GetHoveringSlot())) {
    onStartDrawing.Invoke();
    AddSlotToList(*slot);
  }
}

void MergeDraw::Release() {
  if (selectingSlots.empty()) return;
  // One slot is a tap, not a path: its outline and line are cleared and listeners hear of a
  // cancel.
  if (selectingSlots.size() == 1) {
    if (Champion* u = selectingSlots.front()->Unit()) u->SetActiveOutline(false);
    selectingSlots.clear();
    if (auto* line = drawLine.Get()) line->positions.clear();
    ShowLine(false);
    onCancelDrawing.Invoke();
    return;
  }
  DoMerge();
  ShowLine(false);
}

void MergeDraw::AddSlotToList(MergeChampSlot& slot) {
  if (Champion* u = slot.Unit()) u->SetActiveOutline(true);
  if (auto* line = drawLine.Get()) {
    // The chain's size before the slot is added is the new point's index, so point i of the line
    // belongs to slot i. Adding the slot first would shift every new point by one.
    line->positions.resize(selectingSlots.size() + 1);
    line->positions[selectingSlots.size()] = slot.GetTransform().Position() + draggingOffset;
  }
  selectingSlots.emplace_back(&slot);
}

// Hovering the head changes nothing. A slot already in the chain becomes the head again by
// dropping those after it: on A, B, C, D, going back to B removes D and then C. A new slot joins
// only if it neighbours the head, so a fast pointer cannot skip across the board.
void MergeDraw::UpdateSlotInList(MergeChampSlot& slot) {
  if (&slot != Head()) {
    auto it = std::find_if(selectingSlots.begin(), selectingSlots.end(), [&](const auto& r) { return r.Get() == &slot; });
    if (it != selectingSlots.end()) {
      while (Head() != &slot) RemoveSlotFromList();
    } else if (Head() && IsNeighborSlot(*Head(), slot)) {
      AddSlotToList(slot);
    }
  }
  ShowLine(selectingSlots.size() > 1 && isDrawLine);
}

void MergeDraw::RemoveSlotFromList() {
  if (selectingSlots.empty()) return;
  if (MergeChampSlot* head = Head())
    if (Champion* u = head->Unit()) u->SetActiveOutline(false);
  selectingSlots.pop_back();
  if (auto* line = drawLine.Get()) line->positions.resize(selectingSlots.size());
}

void MergeDraw::RemoveAllFromList() {
  while (!selectingSlots.empty()) RemoveSlotFromList();
}

void MergeDraw::ShowLine(bool show) {
  if (auto* line = drawLine.Get()) line->GetSceneObject().SetActive(show);
}

void MergeDraw::DoMerge() {
  std::vector<Champion*> units;
  glm::vec3 sum(0);
  for (auto& r : selectingSlots) {
    MergeChampSlot* s = r.Get();
    if (!s) continue;
    sum += s->GetTransform().Position();
    if (Champion* u = s->Unit()) units.push_back(u);
  }
  MergeChampSlot* head = Head();
  const ChampionData* data = head && head->Unit() ? MergeResult(units, *head->Unit()) : nullptr;
  if (!data || !data->objectTemplate) {
    engine::Log::Error("[MergeDraw] the path's family has no unit to merge into; the path is cancelled");
    RemoveAllFromList();
    onCancelDrawing.Invoke();
    return;
  }
  // Set before the units start to move, so that no later press can clear the chain the delayed
  // call still reads.
  merging = true;
  const glm::vec3 at = sum / static_cast<float>(selectingSlots.size());
  for (Champion* u : units) engine::Tween::Move(&u->GetTransform(), at, kGatherTime).SetEase(engine::Ease::InOutSine);

  engine::Ref<MergeDraw> self(this);
  // Carries the new unit from the first delayed call to the second. It holds a Ref, so a unit
  // destroyed in between reads as null and the merge is not reported.
  auto shared = std::make_shared<engine::Ref<Champion>>();
  engine::Tween::DelayedCall(
      kGatherTime,
      [self, data, at, shared] {
        MergeDraw* me = self.Get();
        if (!me) return;
        engine::SceneObject* o = engine::Instantiate(data->objectTemplate, &me->GetTransform());
        Champion* unit = o ? o->GetComponent<Champion>() : nullptr;
        // Taken now because RemoveAllFromList below empties the chain, after which Head() is null.
        MergeChampSlot* last = me->Head();
        for (auto& r : me->selectingSlots)
          if (MergeChampSlot* s = r.Get()) {
            if (Champion* u = s->Unit()) engine::Destroy(&u->GetSceneObject());
            // Emptying every slot, the last one included, also switches its collider off; the new
            // unit then turns the last slot's back on.
            s->SetUnit(nullptr);
          }
        me->RemoveAllFromList();
        if (!unit) {
          engine::Log::Error(fmt::format("[MergeDraw] template \"{}\" has no Champion", data->objectTemplate.name));
          if (o) engine::Destroy(o);
          return;
        }
        if (last) last->SetUnit(unit);
        engine::Transform& t = unit->GetTransform();
        // Must follow SetUnit, which snaps the unit to the last slot: the unit is meant to appear
        // at the path's centre, where the others gathered.
        t.SetPosition(at);
        t.SetLocalScale(glm::vec3(kStartScale));
        engine::Tween::Scale(&t, 1.f, kGrowTime).SetEase(engine::Ease::OutSine);
        unit->SetActiveLevelLabel(true);
        if (auto* champ = me->GetComponent<MergeChamp>()) {
          if (champ->flipFaceOnAdd) t.Rotate({0, 180, 0});
          // The same burst, jingle and haptic as a merge by drag.
          if (champ->playAppearSFX) {
            if (last && last->mergeSFX)
              last->PlaySFX(last->mergeSFX);
            else
              unit->PlayAppearSFX();
          }
        }
        if (last) last->PlayMergeVFX();
        BoardHaptics::Play(BoardHaptics::Kind::HeavyImpact);
        *shared = unit;
      },
      true)
      .SetLink(this);
  // Counted from the release like the first call. The unit appears at 1.0 s and is full size at
  // 1.5 s, so at 1.6 s its growth is over before the health bar shows and listeners run.
  engine::Tween::DelayedCall(
      kDoneTime,
      [self, shared] {
        MergeDraw* me = self.Get();
        Champion* unit = shared->Get();
        if (!me || !unit) return;
        unit->SetActiveHPBar(true);
        me->onMergeDone.Invoke(unit);
      },
      true)
      .SetLink(this);
}
