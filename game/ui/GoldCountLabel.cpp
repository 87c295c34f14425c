/*
 * Listens for COIN_CHANGE from creation to destruction and hands the amounts to the counter.
 */
#include "game/ui/GoldCountLabel.h"

#include <cstdint>

#include "game/framework/designpattern/Observer.h"
#include "game/ui/UITextCountAnimation.h"

using DesignPattern::CallBackObserver;
using DesignPattern::EventID;
using DesignPattern::Observer;

void GoldCountLabel::OnCreate() {
  Observer::Instance()->AddObserver(EventID::COIN_CHANGE, CallBackObserver::Bind(this, &GoldCountLabel::OnGoldChange));
}

void GoldCountLabel::OnDestroy() {
  // Names the same object and method as OnCreate; change the two together.
  Observer::Instance()->RemoveObserver(EventID::COIN_CHANGE, CallBackObserver::Bind(this, &GoldCountLabel::OnGoldChange));
}

void GoldCountLabel::OnGoldChange(std::any dat) {
  // The pointer form yields null for a payload of another type instead of throwing, so a plain int
  // is ignored.
  const auto* gold = std::any_cast<int64_t>(&dat);
  UITextCountAnimation* c = counter.Need(*this, "counter");
  if (!gold || !c) return;
  c->SetTargetValue(*gold, !shown);
  shown = true;
}
