#pragma once
// Every text the player reads on the shop screens and the free-coins button: keys of the language
// table, and the sentences with numbers in them in the chosen language.
#include <string>

#include "localization/GameMultiLang.h"

namespace discup::shopText {

inline constexpr const char* kShopTitle = "shop.title";
inline constexpr const char* kTeamsTitle = "shop.teamsTitle";
inline constexpr const char* kFormationsTitle = "shop.formationsTitle";
inline constexpr const char* kItemsHeading = "shop.items";
inline constexpr const char* kFormationsButton = "shop.formations";
inline constexpr const char* kTeamsButton = "shop.teams";
inline constexpr const char* kFormationsNote = "shop.formationsNote";
inline constexpr const char* kTeamsNote = "shop.teamsNote";
inline constexpr const char* kPacksHeading = "shop.packs";
inline constexpr const char* kBonusPack = "shop.bonusPack";
inline constexpr const char* kBackToMenu = "shop.backToMenu";
inline constexpr const char* kBackToShop = "shop.backToShop";
inline constexpr const char* kCoinsWord = "menu.coins";
inline constexpr const char* kItemHint = "shop.itemHint";
inline constexpr const char* kOwned = "shop.owned";

inline std::string number(int v) { return std::to_string(v); }

// "+200 coins"
inline std::string packCaption(int coins) { return GameMultiLang::GetTraduction("shop.packCaption", {number(coins)}); }
// "300 coins"
inline std::string priceText(int price) { return GameMultiLang::GetTraduction("shop.price", {number(price)}); }
// "Power 10  Time 8  Aim 10"
inline std::string teamRatings(float power, float time, float aim) {
    return GameMultiLang::GetTraduction(
        "shop.ratings",
        {number(static_cast<int>(power)), number(static_cast<int>(time)), number(static_cast<int>(aim))});
}
// The free-coins button: "10 free coin every 6 hours!" with the defaults.
inline std::string freeCoinsLabel(int prizeAmount, int prizeTimeInterval) {
    return GameMultiLang::GetTraduction("shop.freeCoins", {number(prizeAmount), number(prizeTimeInterval)});
}

}  // namespace discup::shopText
