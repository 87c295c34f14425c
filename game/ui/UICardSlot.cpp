/*
 * Fills a card from one unit level and can then black out its picture. Display sets the tint back
 * to white, so ActiveLockFrame has to be called after it, or the silhouette is lost.
 */
#include "game/ui/UICardSlot.h"

#include "engine/core/SceneObject.h"
#include "game/data/ChampionData.h"
#include "game/data/Strings.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/UIIcons.h"

void UICardSlot::Display(const ChampionData& champData) {
  if (auto* l = champNameLabel.Need(*this, "champNameLabel")) Strings::ShowContentName(l, "unit.", champData.display_name);
  if (auto* i = champIconImg.Need(*this, "champIconImg")) {
    // A null picture leaves the sprite that was there before.
    if (auto s = UIIcons::Get(champData.icon)) i->SetSprite(s);
    i->color = glm::vec4(1);
  }
  if (auto* t = hpTxt.Get()) t->SetText(NumberFormat::Abbreviate(champData.hp));
  if (auto* t = dmgTxt.Get()) t->SetText(NumberFormat::Abbreviate(champData.damage));
}

void UICardSlot::ActiveLockFrame(bool value) {
  if (value)
    if (auto* i = champIconImg.Need(*this, "champIconImg")) i->color = glm::vec4(0, 0, 0, 1);
  if (auto* f = lockFrame.Get()) f->SetActive(value);
}
