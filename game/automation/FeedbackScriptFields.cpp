/*
 * Adds dump fields for the tutorial, settings, feedback, safe area and card panel, and holds the
 * checks behind clicking a switch. The fields are callbacks that read live state on each call and
 * keep a reference to the engine, which must outlive them. A switch click first finds a visible
 * toggle by name, then checks that it is interactable and that a raycast at its centre reaches it,
 * and only then sends the click. Failed checks are raised as script errors.
 */
#include "game/automation/FeedbackScriptFields.h"

#include "engine/app/ScriptRunner.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/Haptics.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIQuery.h"
#include "game/gameplay/GameTutorial.h"
#include "game/ui/MSafeArea.h"
#include "game/ui/UICardSlot.h"
#include "game/ui/UICardsInventory.h"
#include "game/ui/UISettings.h"
#include "game/ui/FocusButtonTutorial.h"

namespace game {

void AddFeedbackScriptFields(engine::app::ScriptRunner& runner, engine::Engine& engine) {
  runner.AddDumpField("tutorial", [&engine] {
    nlohmann::json out{{"step", nullptr}, {"shown", nlohmann::json::array()}};
    for (const GameTutorial* t : engine.FindAll<GameTutorial>()) {
      // With several tutorials the last active step wins, while "shown" gathers the pieces of them
      // all.
      if (!t->ActiveStep().empty()) out["step"] = t->ActiveStep();
      auto add = [&](const char* name, const engine::SceneObject* o) {
        // A piece counts as shown only if its parents are active too; an unset one is skipped.
        if (o && o->ActiveInHierarchy()) out["shown"].push_back(name);
      };
      add("blackPanel", t->blackPanel.Get());
      add("handClick", t->handClick.Get());
      add("buyTinselBtn", t->buyTinselBtn ? &t->buyTinselBtn->GetSceneObject() : nullptr);
      add("buyGruffoBtn", t->buyGruffoBtn ? &t->buyGruffoBtn->GetSceneObject() : nullptr);
      add("tutorialDrag", t->tutorialDrag.Get());
      add("tutorialMerge", t->tutorialMerge.Get());
    }
    return out;
  });
  runner.AddDumpField("settings", [] {
    return nlohmann::json{{"sound", UISettings::StoredSoundOn()},
                          {"vibration", UISettings::StoredVibrationOn()},
                          {"volume", engine::AudioListener::Volume()},
                          {"haptics", engine::Haptics::HapticsActive()},
                          {"paused", UISettings::IsPause()}};
  });
  runner.AddDumpField("feedback", [&engine] {
    // Starts as an object so that it dumps as {} and not null when nothing was played.
    nlohmann::json haptics = nlohmann::json::object();
    // Counts by type name: a type not yet present reads as 0, so two presets of one type end at 2.
    // Events of other kinds are not counted.
    for (const engine::HapticEvent& h : engine::Haptics::Played())
      if (h.kind == engine::HapticEvent::Kind::Preset) haptics[engine::ToString(h.type)] = haptics.value(engine::ToString(h.type), 0) + 1;
    return nlohmann::json{{"sounds", engine.System<engine::AudioSystem>().StartCounts()}, {"haptics", haptics}};
  });
  // The safe area the HUD's groups follow: pixels from the bottom left, as applied.
  runner.AddDumpField("safeArea", [&engine] {
    // Returns on the first pass, so only the first one found is reported, and null when there is
    // none.
    for (MSafeArea* m : engine.FindAll<MSafeArea>()) {
      const engine::SafeArea& a = m->LastSafeArea;
      return nlohmann::json{{"x", a.x}, {"y", a.y}, {"width", a.width}, {"height", a.height}};
    }
    return nlohmann::json(nullptr);
  });
  // The card panel while it shows: its tab and every card shown, in order.
  runner.AddDumpField("cards", [&engine] {
    for (UICardsInventory* inv : engine.FindAll<UICardsInventory>()) {
      nlohmann::json cards = nlohmann::json::array();
      // Hidden and null cards are dropped, so a position in the dump need not match the index in
      // the panel's own list. Unset labels come out as empty strings.
      for (const auto& c : inv->cards)
        if (const UICardSlot* card = c.Get(); card && card->GetSceneObject().ActiveInHierarchy())
          cards.push_back({{"name", card->champNameLabel ? card->champNameLabel->text : ""},
                           {"locked", card->lockFrame && card->lockFrame->ActiveSelf()},
                           {"hp", card->hpTxt ? card->hpTxt->text : ""},
                           {"damage", card->dmgTxt ? card->dmgTxt->text : ""}});
      return nlohmann::json{{"tab", inv->LatestTab()}, {"cards", cards}};
    }
    return nlohmann::json(nullptr);
  });
}

// Returns quietly when the centre reaches the control, when nothing is hit, or when the control
// has no rect to aim at. What counts is the component that handles the hit, so the graphic on top
// may belong to another object.
void RequireReachable(engine::Engine& engine, const engine::Component& control, const std::string& kind,
                      const std::string& name) {
  const auto* rect = control.GetSceneObject().GetComponent<engine::ui::RectTransform>();
  if (!rect) return;
  const glm::vec2 screen{float(engine::Screen::Width()), float(engine::Screen::Height())};
  const engine::ui::UIRaycastHit hit = engine::ui::EventSystem::Raycast(engine, rect->ScreenCenter(), screen);
  // Nothing there (off the screen): nothing can be said to cover it.
  if (!hit.graphic || hit.handlerComponent == &control) return;
  // Name the cover by its own branch: the highest of its parents that is not also the control's.
  const engine::Transform* cover = &hit.graphic->GetTransform();
  // The walk starts at the control itself and goes up to the root. For a control at
  // Canvas/Menu/Button covered by Canvas/Popup/Panel, the cover climbs from Panel to Popup and
  // stops there, because Canvas also holds the control. The error then names Popup.
  auto holdsControl = [&](const engine::Transform* t) {
    for (const engine::Transform* c = &control.GetTransform(); c; c = c->Parent())
      if (c == t) return true;
    return false;
  };
  while (cover->Parent() && !holdsControl(cover->Parent())) cover = cover->Parent();
  throw engine::app::ScriptError(kind + " '" + name + "' is covered by '" + cover->GetSceneObject().Name() +
                                 "' (a tap would not reach it; close that first)");
}

// Hidden toggles of the same name are passed over, and the first visible one decides: it is
// clicked or it throws, and later ones are not tried.
bool ClickToggle(engine::Engine& engine, const std::string& name) {
  for (engine::ui::Toggle* t : engine.FindAll<engine::ui::Toggle>()) {
    if (t->GetSceneObject().Name() != name || !engine::ui::UIQuery::IsVisible(*t)) continue;
    if (!t->interactable) throw engine::app::ScriptError("switch '" + name + "' cannot be clicked (not interactable)");
    // Must come before the click, since calling the handler directly would flip the switch even
    // under an open popup.
    RequireReachable(engine, *t, "switch", name);
    t->OnPointerClick(engine::ui::PointerEventData{});
    return true;
  }
  return false;
}

}  // namespace game
