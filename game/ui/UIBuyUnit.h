#pragma once
// One buy button of the HUD: shows the price of the next unit of its kind and sells it for gold,
// or for a rewarded video when the last notified gold does not cover the price. It places no
// unit itself: it raises onBuySuccess once per unit sold and the HUD's listener does the rest.
#include <any>
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/framework/Wiring.h"

class UIBuyUnit : public engine::Behaviour {
 public:
  enum class BuyMode : int32_t { ByGold = 0, ByAds = 1 };

  // Inspector-set (by the scene builder).
  Required<engine::ui::UIImage> icon;          // the unit's picture
  Required<engine::SceneObject> goldGrp;       // price-in-gold visuals, shown in ByGold
  Required<engine::SceneObject> adsGrp;        // watch-a-video visuals, shown in ByAds
  Optional<engine::ui::Text> priceTxt;  // none on the tutorial's free buttons
  Required<engine::ui::UIImage> bgImg;
  std::array<std::shared_ptr<engine::ui::Sprite>, 2> bgFrame;  // background per BuyMode value
  Required<engine::ui::Button> btn;  // the button on this object when left empty

  engine::Event<> onBuySuccess;  // once per unit sold
  engine::Event<> adsNotAvailable;   // for scene listeners; never raised here
  engine::Event<> slotNotAvailable;  // for scene listeners; never raised here

  void UpdatePrice(int32_t bought, int32_t gameLevel);
  // Observer callback of COIN_CHANGE; the value carries the new gold as int64_t.
  void OnGoldChange(std::any dat);
  void OnGoldChange(int64_t gold);
  void SetVisual(BuyMode mode);
  void SetVisualBuyByGold() { SetVisual(BuyMode::ByGold); }
  void SetVisualBuyByAds() { SetVisual(BuyMode::ByAds); }
  void SetIcon(std::shared_ptr<engine::ui::Sprite> sprite);
  void OnClickBuyBtn();
  void BuyUnitByGold();
  void BuyUnitByAds();

  BuyMode CurrentBuyMode() const { return currBuyMode; }
  int64_t Price() const { return price; }
  int32_t Bought() const { return m_bought; }

 protected:
  void OnCreate() override;

 private:
  void SetPrice(int64_t value);

  BuyMode currBuyMode = BuyMode::ByGold;
  int32_t m_bought = 0;    // purchase count the price was computed for
  int32_t m_gameLevel = 0;  // level index the price was computed for
  int64_t price = 0;        // gold
};
