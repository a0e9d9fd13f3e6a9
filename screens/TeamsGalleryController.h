#pragma once
// The teams scene of a theme: every team's flag and its power, time and aim ratings, a page of
// cards at a time, with buttons to turn the pages and to go back to the theme's menu.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Renderers.h"
#include "screens/MenuThemes.h"
#include "ui/TapHandler.h"

namespace discup {

class TeamsGalleryController : public Component {
public:
    struct Card {
        GameObject* root = nullptr;  // hidden when the page has no team for it
        GameObject* flag = nullptr;
        TextLabel* name = nullptr;
        GameObject* owned = nullptr;        // shown when the team was bought in the shop
        std::array<GameObject*, 3> bars{};  // power, time, aim: local x scale = rating / 10
    };

    // Scene-set.
    std::vector<std::string> availableFlags;  // flag texture per team id
    std::vector<Card> cards;                  // one page
    TextLabel* pageLabel = nullptr;
    AudioClip tapSfx;

    bool canTap = true;
    int page = 0;

    explicit TeamsGalleryController(const MenuTheme& theme);
    void awake() override;
    // Taps; the back key goes back to the theme's menu.
    void update() override;

    int pageCount() const;
    // Shows page p, wrapping around past either end.
    void showPage(int p);

    TapHandler tap;

private:
    const MenuTheme& theme_;
};

}  // namespace discup
