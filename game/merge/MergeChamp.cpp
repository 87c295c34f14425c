/*
 * Runs the champion board on top of MergeBase: spawns and removes units, builds the next level on
 * a merge, and adds outline, highlight, sound and haptics to a drag. The base step picks up,
 * carries and releases units and calls the hooks here; a release sets lastDrop and lastDropFrom
 * before OnEndDragging, and PlayDropFeedback reads them. Dragging and idle hovering share
 * lastHighlightSlot, so each can switch off what the other lit. The board can also be written to a
 * string and rebuilt from it.
 */
#include "game/merge/MergeChamp.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tween.h"
#include "game/data/ChampionData.h"
#include "game/data/GameDatabase.h"
#include "game/framework/BoardHaptics.h"
#include "game/data/BoardPositioning.h"

namespace {
// Seconds of the drop animation back onto the slot.
constexpr float kDropTime = 0.15f;
// Seconds the unit a swap displaces takes to slide to its new slot.
constexpr float kSlideTime = 0.18f;
// The merged unit's pop: share of its size, seconds.
constexpr float kMergePop = 0.3f, kMergePopTime = 0.35f;

// Gives null for an empty template or one without a Champion, so callers must test the result. In
// the second case the new object is destroyed again, or it would stay in the scene without a slot.
Champion* Spawn(const engine::ObjectTemplate& tmpl, engine::Transform& parent) {
  if (!tmpl) return nullptr;
  engine::SceneObject* o = engine::Instantiate(tmpl, &parent);
  Champion* c = o->GetComponent<Champion>();
  if (!c) {
    engine::Log::Error(fmt::format("[MergeChamp] template \"{}\" has no Champion", tmpl.name));
    engine::Destroy(o);
  }
  return c;
}
}  // namespace

bool MergeChamp::CanMerge(Champion* fromUnit, Champion* toUnit) {
  return Champion::IsSameOriginAndLevel(fromUnit, toUnit) && !fromUnit->CanUpgrade();
}

// The callback reads showHPBar when the unit activates, not when it is added, so a later change of
// the setting counts. The board is held by Ref and tested because the unit may activate after the
// board is gone.
void MergeChamp::ShowBarOnActivate(Champion& unit) {
  engine::Ref<MergeChamp> self(this);
  unit.onActivate.Add([self](Champion* c) {
    if (self && self->showHPBar && c) c->SetActiveHPBar(true);
  });
}

void MergeChamp::DoMerge(Slot& fromSlot, Slot& toSlot) {
  Champion* from = fromSlot.Unit();
  const ChampionData* next = from && from->soData ? from->soData->nextUpgrade : nullptr;
  // Built before either old unit is destroyed, so a failed spawn leaves both in their slots.
  Champion* merged = next ? Spawn(next->objectTemplate, GetTransform()) : nullptr;
  if (!merged) {
    // No next level to build: treat the drop as a swap rather than lose both units.
    fromSlot.SwapUnitWith(toSlot);
    return;
  }
  if (from) engine::Destroy(&from->GetSceneObject());
  if (Champion* old = toSlot.Unit()) engine::Destroy(&old->GetSceneObject());
  toSlot.SetUnit(merged);
  if (auto* s = dynamic_cast<MergeChampSlot*>(&toSlot)) s->PlayMergeVFX();
  BoardHaptics::Play(BoardHaptics::Kind::HeavyImpact);
  merged->DoLand();
  // The board decides, as for every unit it adds, so a merged unit and the same unit after a
  // reload look alike.
  merged->SetActiveLevelLabel(showLevelLabel);
  ShowBarOnActivate(*merged);
  if (flipFaceOnAdd) merged->GetTransform().Rotate({0, 180, 0});
  // The merge's own jingle, not the appear sound of a bought unit.
  if (auto* s = dynamic_cast<MergeChampSlot*>(&toSlot); s && s->mergeSFX)
    s->PlaySFX(s->mergeSFX);
  else if (playAppearSFX)
    merged->PlayAppearSFX();
  engine::Tween::PunchScale(&merged->GetTransform(), glm::vec3(kMergePop), kMergePopTime, 5, 0.5f).SetLink(merged);
  // The source still points at the unit being destroyed: empty it so its collider goes off now.
  fromSlot.SetUnit(nullptr);
  // Comes last because the base hands toSlot's unit to onMergeDone, which must be the merged one
  // by then.
  MergeBase<Champion>::DoMerge(fromSlot, toSlot);
}

void MergeChamp::OnStartDragging(Champion* target) {
  MergeBase<Champion>::OnStartDragging(target);
  target->DoDrag(true);
  target->SetActiveOutline(true);
  if (auto* from = dynamic_cast<MergeChampSlot*>(draggingUnitFromSlot.Get())) from->PlaySFX(from->pickSFX);
  BoardHaptics::Play(BoardHaptics::Kind::Warning);
}

void MergeChamp::OnDragging(Champion* target) {
  auto* slot = dynamic_cast<MergeChampSlot*>(GetNearestSlot());
  if (!slot) return;
  slot->SetActiveHighlight(true);
  MergeChampSlot* last = lastHighlightSlot.Get();
  // Haptics belong to a change of nearest slot; without this test they would play on every frame
  // of the carry. The slot the unit came from is kept out of the merge case because it still holds
  // that same unit.
  if (last && last != slot) {
    last->SetActiveHighlight(false);
    if (slot->HasUnit() && CanMerge(slot->Unit(), target) && slot != draggingUnitFromSlot.Get())
      BoardHaptics::Play(BoardHaptics::Kind::HeavyImpact);
    else if (hoveringHaptic)
      hoveringHaptic();
  }
  lastHighlightSlot = slot;
}

void MergeChamp::OnEndDragging(Slot* targetSlot) {
  MergeBase<Champion>::OnEndDragging(targetSlot);
  if (auto* last = lastHighlightSlot.Get()) last->SetActiveHighlight(false);
  if (Champion* u = targetSlot ? targetSlot->Unit() : nullptr) {
    engine::Transform& t = u->GetTransform();
    // By now the swap or merge has seated the unit, so this is where the drop must end. It has to
    // be read before the next line lifts the unit by draggingOffset.
    const glm::vec3 rest = t.LocalPosition();
    t.SetPosition(t.Position() + draggingOffset);
    engine::Tween::LocalMove(&t, rest, kDropTime).SetEase(engine::Ease::InCubic);
    u->SetActiveOutline(false);
    u->DoDrag(false);
  }
  PlayDropFeedback(dynamic_cast<MergeChampSlot*>(targetSlot));
}

// Each way a drop ends sounds, looks and buzzes its own way, so a player tells a merge from a
// swap from a plain move without looking.
void MergeChamp::PlayDropFeedback(MergeChampSlot* to) {
  // After a swap the units have already changed places: from holds the displaced one and to the
  // one just dropped.
  auto* from = dynamic_cast<MergeChampSlot*>(lastDropFrom.Get());
  switch (lastDrop) {
    case Drop::Move:
      if (to) {
        to->PlayPlacedSmokeVFX();
        to->PlaySFX(to->placedSFX);
      }
      BoardHaptics::Play(BoardHaptics::Kind::LightImpact);
      break;
    case Drop::Swap:
      if (to) {
        to->PlayPlacedSmokeVFX();
        to->PlaySFX(to->swapSFX);
      }
      if (from) {
        from->PlayPlacedSmokeVFX();
        // The displaced unit slides over from the slot it left.
        if (Champion* other = from->Unit(); other && to) {
          engine::Transform& t = other->GetTransform();
          // Read before the jump to the other slot, or the slide would end where it starts.
          const glm::vec3 rest = t.LocalPosition();
          t.SetPosition(to->GetTransform().Position());
          engine::Tween::LocalMove(&t, rest, kSlideTime).SetEase(engine::Ease::OutCubic).SetLink(other);
        }
      }
      BoardHaptics::Play(BoardHaptics::Kind::MediumImpact);
      break;
    case Drop::Merge:  // its burst, jingle and heavy haptic came with the merge
      break;
    case Drop::Back:
      if (to) to->PlaySFX(to->backSFX);
      BoardHaptics::Play(BoardHaptics::Kind::SoftImpact);
      break;
    case Drop::None:
      break;
  }
}

void MergeChamp::OnUpdate() {
  MergeBase<Champion>::OnUpdate();
  // While a unit is carried, OnDragging looks after the highlight. The base step has already run,
  // so a press in this frame counts as carrying and a release lets hovering resume.
  if (!highlightOnHover || draggingUnit) return;
  hoveringSlot = dynamic_cast<MergeChampSlot*>(GetHoveringSlot());
  if (MergeChampSlot* h = hoveringSlot.Get()) {
    h->SetActiveHighlight(true);
    if (auto* last = lastHighlightSlot.Get(); last && last != h) last->SetActiveHighlight(false);
    lastHighlightSlot = h;
  } else if (auto* last = lastHighlightSlot.Get()) {
    last->SetActiveHighlight(false);
  }
}

// Cancels the carry without going through OnEndDragging, so its drop feedback and board-change
// call are left out. Swapping the slot with itself is also how the base returns a unit to its own
// slot.
void MergeChamp::ForceEndDragging() {
  Champion* u = draggingUnit.Get();
  if (!u) return;
  if (auto* last = lastHighlightSlot.Get()) last->SetActiveHighlight(false);
  if (Slot* from = draggingUnitFromSlot.Get()) from->SwapUnitWith(*from);
  u->SetActiveOutline(false);
  u->DoDrag(false);
  draggingUnit.Reset();
  draggingUnitFromSlot.Reset();
}

// ---- adding and removing -------------------------------------------------------------------

void MergeChamp::AddChampionAtSlot(const engine::ObjectTemplate& champ, Slot* slot) {
  if (!slot) return;
  Champion* unit = Spawn(champ, GetTransform());
  if (!unit) return;
  slot->SetUnit(unit);
  if (playAppearVFX)
    if (auto* s = dynamic_cast<MergeChampSlot*>(slot)) s->PlayAppearVFX();
  unit->SetActiveLevelLabel(showLevelLabel);
  ShowBarOnActivate(*unit);
  if (flipFaceOnAdd) unit->GetTransform().Rotate({0, 180, 0});
  if (playAppearSFX) unit->PlayAppearSFX();
  onBoardChange.Invoke();
}

void MergeChamp::AddChampionAtSlot(const engine::ObjectTemplate& champ, int slotID) {
  // An index the board does not have gives a null slot, and so does a full board in the two
  // methods below; nothing is added then.
  AddChampionAtSlot(champ, SlotAt(slotID));
}
void MergeChamp::AddChampionAtFirstEmptySlot(const engine::ObjectTemplate& champ) {
  AddChampionAtSlot(champ, GetFirstEmptySlot());
}
void MergeChamp::AddChampionAtLastEmptySlot(const engine::ObjectTemplate& champ) {
  AddChampionAtSlot(champ, GetLastEmptySlot());
}

const engine::ObjectTemplate* MergeChamp::InitTemplateOf(int champID) const {
  const GameDatabase* db = GameDatabase::Instance();
  // The range is checked before the cast to the enum: only types 0 and 1 go on to the lookup.
  if (!db || champID < 0 || champID > 1) return nullptr;
  const ChampionOrigin* o = db->GetChampionOrigin(static_cast<ChampionOrigin::Type>(champID), team);
  return o && o->init_champion ? &o->init_champion->objectTemplate : nullptr;
}

void MergeChamp::AddChampionAtFirstEmptySlot(int champID) {
  if (auto* t = InitTemplateOf(champID)) AddChampionAtFirstEmptySlot(*t);
}
void MergeChamp::AddChampionAtLastEmptySlot(int champID) {
  if (auto* t = InitTemplateOf(champID)) AddChampionAtLastEmptySlot(*t);
}

void MergeChamp::RemoveChampionAtSlot(Slot* slot) {
  if (!slot) return;
  if (Champion* u = slot->Unit()) engine::Destroy(&u->GetSceneObject());
  slot->SetUnit(nullptr);
  // Invoked for an empty slot too, so ClearAllChampion raises it once for each slot that exists.
  onBoardChange.Invoke();
}
void MergeChamp::RemoveChampionAtSlot(int index) { RemoveChampionAtSlot(SlotAt(index)); }
// The literal 0 matches the int overload exactly, so it means index 0 and not a null slot.
void MergeChamp::RemoveChampionFirstSlot() { RemoveChampionAtSlot(0); }

void MergeChamp::ClearAllChampion() {
  for (size_t i = 0; i < slots.size(); ++i) RemoveChampionAtSlot(static_cast<int>(i));
}

// ---- positioning string --------------------------------------------------------------------

std::string MergeChamp::SerializePositioning() const {
  std::string out;
  for (auto& r : slots) {
    const Slot* s = r.Get();
    const Champion* u = s ? s->Unit() : nullptr;
    // A missing slot or a unit without data still writes an empty entry, since an entry's place in
    // the string is its slot index.
    if (!u || !u->soData || !u->soData->origin)
      out += BoardPositioning::kEmptySlot;
    else
      out += BoardPositioning::FormatSlot(u->soData->origin->uid, u->Level());
  }
  return out;
}

std::string MergeChamp::SerializePositioningWithLog() const {
  std::string s = SerializePositioning();
  engine::Log::Info(s);
  return s;
}

void MergeChamp::DeserializePositioning(const std::string& pos) {
  ClearAllChampion();
  const bool vfx = playAppearVFX;
  // Off during the load so that AddChampionAtSlot plays no appear effect for each unit; the old
  // value is put back at the end. Appear sounds still follow playAppearSFX.
  playAppearVFX = false;
  const GameDatabase* db = GameDatabase::Instance();
  auto originOf = [&](int type) -> const ChampionOrigin* {
    if (!db || type < 0 || type > 1) return nullptr;
    return db->GetChampionOrigin(static_cast<ChampionOrigin::Type>(type), team);
  };
  const auto parsed = BoardPositioning::Parse(pos, static_cast<int>(slots.size()), [&](int type) {
    const ChampionOrigin* o = originOf(type);
    return o ? static_cast<int>(o->upgradeTree.size()) : 0;
  });
  if (!parsed.skipped.empty()) engine::Log::Warning(BoardPositioning::DescribeSkipped(pos, parsed));
  for (size_t k = 0; k < parsed.slots.size(); ++k) {
    const auto& e = parsed.slots[k];
    if (e.level < 1) continue;
    // Parse lets through only types with a non-empty tree and levels within it, so neither the
    // origin nor the index needs a test: "103" reads upgradeTree[2] of type 1.
    const ChampionData* d = originOf(e.type)->upgradeTree[static_cast<size_t>(e.level - 1)];
    if (d) AddChampionAtSlot(d->objectTemplate, static_cast<int>(k));
  }
  playAppearVFX = vfx;
}

void MergeChamp::SetActiveGround(bool status) {
  for (auto& r : slots)
    if (auto* s = dynamic_cast<MergeChampSlot*>(r.Get())) s->SetActiveGround(status);
}
