#pragma once

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class Button_OpenBoatShop;
class UI_BoatShop;

namespace content {

// The boat shop (UI_BoatShop) on a canvas of its own over the map's screen
// and under the generic layer: a full-screen panel with the list of boats,
// the selected boat's name and handling, its state's buttons and the
// player's coins. Hidden until opened.
struct BoatShopParts {
    UI_BoatShop& shop;
    engine::Text& coins;  // the balance shown in the shop; the map counts it
};
BoatShopParts BuildBoatShop();

// The map's button into the shop, in the bottom-right corner of `hud`, with
// the current boat turning above its label.
Button_OpenBoatShop& BoatShopButton(engine::GameObject& hud);

}  // namespace content
