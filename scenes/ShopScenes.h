#pragma once
// The shop: the hub "Shop" with its coin packs, and the item screens "ShopTeam" and
// "ShopFormation". They wear the look of the theme last chosen on a menu.
namespace discup {

class Scene;
void buildShop(Scene& scene);
void buildShopTeam(Scene& scene);
void buildShopFormation(Scene& scene);

}  // namespace discup
