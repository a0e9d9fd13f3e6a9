#pragma once
// The themed menus: every way to play one theme (one player, two players, penalties, the
// tournament), its teams scene and the way back. One implementation, driven by the theme's row of
// kMenuThemes; each theme has its own class with its own class-wide tap lock. A way to play asks
// for an interstitial in the frame of the tap: through the ad-mediation package (egypt, Mexico) or
// as the menu's own direct advert (world, WorldCupTow), loaded when the start-up lock opens.
#include <cstddef>
#include <functional>
#include <memory>

#include "ads/Interstitials.h"
#include "screens/MenuBase.h"
#include "screens/MenuThemes.h"

namespace discup {

class ThemedMenuController : public MenuBase {
public:
    const MenuTheme& theme;
    // The direct advert (direct themes only, else null).
    std::unique_ptr<DirectInterstitial> direct;

    // Direct themes: destroys a held advert and loads a new one.
    void LoadInterstitialAd();

protected:
    ThemedMenuController(const MenuTheme& theme, bool& canTap);
    void afterStartUp() override;
};

// One theme's menu, kMenuThemes[Row]: each theme is a class of its own, with its own class-wide
// tap lock.
template <std::size_t Row>
class ThemedMenu : public ThemedMenuController {
public:
    static inline bool canTap = true;
    ThemedMenu() : ThemedMenuController(kMenuThemes[Row], canTap) {}
};

using MenuControllerEgypt = ThemedMenu<0>;
using MenuControllerMexico = ThemedMenu<1>;

class MenuControllerWorldCupTow : public ThemedMenu<2> {
public:
    void ShowInterstitialAdWorldCupTow() { direct->show(); }
};

class MenuControllerWorld : public ThemedMenu<3> {
public:
    void ShowInterstitialAdworld() { direct->show(); }
};

}  // namespace discup
