#pragma once
// The themed menus: every way to play one theme (one player, two players, penalties, the
// tournament), its teams scene and the way back. One implementation, driven by the theme's row of
// kMenuThemes; each theme has its own class with its own class-wide tap lock.
#include <functional>

#include "screens/MenuBase.h"
#include "screens/MenuThemes.h"

namespace discup {

class ThemedMenuController : public MenuBase {
public:
    const MenuTheme& theme;
    // Shows an interstitial advert before a way to play is chosen; empty: none. Set by the
    // advertising side.
    std::function<void()> showInterstitial;

protected:
    ThemedMenuController(const MenuTheme& theme, bool& canTap);
};

class MenuControllerEgypt : public ThemedMenuController {
public:
    static inline bool canTap = true;
    MenuControllerEgypt() : ThemedMenuController(kEgyptTheme, canTap) {}
};

class MenuControllerMexico : public ThemedMenuController {
public:
    static inline bool canTap = true;
    MenuControllerMexico() : ThemedMenuController(kMexicoTheme, canTap) {}
};

class MenuControllerWorldCupTow : public ThemedMenuController {
public:
    static inline bool canTap = true;
    MenuControllerWorldCupTow() : ThemedMenuController(kWorldCupTowTheme, canTap) {}
};

class MenuControllerWorld : public ThemedMenuController {
public:
    static inline bool canTap = true;
    MenuControllerWorld() : ThemedMenuController(kWorldTheme, canTap) {}
};

}  // namespace discup
