// The shops.
//
// The shop: ten items, ten vehicles and ten properties at fixed prices, on three tabs of which
// one shows at a time. Buying costs a little energy and the price, asks first, and adds one to
// what he owns of the thing; what he owns makes his lifestyle and his weekly costs. He sells on
// the finances screen. The boot shop of a match day is ScreenBootShop.*.
#pragma once
#include <array>

#include "platform/Image.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Screen.h"

namespace kv {

struct TScreen_Shop {
  // One catalogue: its tab, its panel and its ten entries.
  struct Catalogue {
    ButtonPtr tab;
    PanelPtr panel;
    std::array<LabelPtr, 10> names, prices;
    std::array<ButtonPtr, 10> pictures;
    bool operator==(const Catalogue&) const = default;
  };
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    ScreenPtr screen;
    PanelPtr pan_Shop;
    // 0 property, 1 vehicles, 2 items: the order of the tab numbers.
    std::array<Catalogue, 3> catalogues;
    // The tab shown: 0 before the first visit of the run, 1 property, 2 vehicles, 3 items. It
    // outlives screen builds and careers.
    int tab = 0;
    // The pictures of the three catalogues, loaded on the first build of a run.
    std::array<std::array<Image, 10>, 3> pictures;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  // Shows the shop on its tab; also the tab buttons' callback.
  static void SetUpScreen();
  static void ButtonBuy();
  static void HidePanels();
  // Back to before the first build (tests).
  static void Reset();
};

}  // namespace kv
