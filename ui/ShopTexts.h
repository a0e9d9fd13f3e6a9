#pragma once
// Every text the player reads on the shop screens and the free-coins button, in one place so that
// a translation can take them over. English; the teams' names come from the language table.
#include <string>

namespace discup::shopText {

inline constexpr const char* kShopTitle = "Shop";
inline constexpr const char* kTeamsTitle = "Teams";
inline constexpr const char* kFormationsTitle = "Formations";
inline constexpr const char* kItemsHeading = "Items";
inline constexpr const char* kFormationsButton = "Formations";
inline constexpr const char* kTeamsButton = "Teams";
inline constexpr const char* kFormationsNote = "New ways to line up";
inline constexpr const char* kTeamsNote = "Top-rated teams";
inline constexpr const char* kPacksHeading = "Coin packs";
inline constexpr const char* kBonusPack = "BONUS PACK - FREE";
inline constexpr const char* kBackToMenu = "< Menu";
inline constexpr const char* kBackToShop = "< Shop";
inline constexpr const char* kCoinsWord = "COINS";
inline constexpr const char* kItemHint = "Tap an item to buy it. What you own shows in green.";
inline constexpr const char* kOwned = "OWNED";

// "+200 coins"
inline std::string packCaption(int coins) { return "+" + std::to_string(coins) + " coins"; }
// "300 coins"
inline std::string priceText(int price) { return std::to_string(price) + " coins"; }
// "Power 10  Time 8  Aim 10"
inline std::string teamRatings(float power, float time, float aim) {
    auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
    return "Power " + n(power) + "  Time " + n(time) + "  Aim " + n(aim);
}
// The free-coins button: "10 free coin every 6 hours!" with the defaults.
inline std::string freeCoinsLabel(int prizeAmount, int prizeTimeInterval) {
    return std::to_string(prizeAmount) + " free coin every " + std::to_string(prizeTimeInterval) + " hours!";
}

}  // namespace discup::shopText
