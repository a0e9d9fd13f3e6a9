/*
 * Shows the teams of a theme in pages, reusing one fixed set of cards. The buttons call showPage,
 * which wraps the page number, works out the team id behind each card and refills the card from
 * the flag list, the translations, the shop keys and the team settings.
 */
#include "screens/TeamsGalleryController.h"

#include <string>

#include "localization/GameMultiLang.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "state/StoredKeys.h"
#include "teams/TeamsManager.h"

namespace discup {

TeamsGalleryController::TeamsGalleryController(const MenuTheme& theme)
    : tap(*this, canTap, TapDetection::Release, TapLock::PerInstance, 11.0f), theme_(theme) {
    const std::string menu(theme.menuScene);
    tap.buttons = {
        {"TeamsPrev", 0.0f, [this] { showPage(page - 1); }},
        {"TeamsNext", 0.0f, [this] { showPage(page + 1); }},
        {"TeamsBack", 0.5f, {}, [menu] { SceneManager::loadScene(menu); }},
    };
}

void TeamsGalleryController::awake() {
    tap.tapSfx = tapSfx;
    showPage(0);
}

void TeamsGalleryController::update() {
    tap.startTapCheck();
    if (Input::getKeyDown(Key::Escape)) SceneManager::loadScene(std::string(theme_.menuScene));
}

int TeamsGalleryController::pageCount() const {
    if (cards.empty()) return 1;
    const int n = static_cast<int>(availableFlags.size()), per = static_cast<int>(cards.size());
    // Rounds up, so a partly filled last page counts: 32 flags on 12 cards give (32 + 11) / 12 = 3
    // pages. The result is at least 1, which keeps the modulo in showPage from dividing by zero.
    return n == 0 ? 1 : (n + per - 1) / per;
}

void TeamsGalleryController::showPage(int p) {
    const int pages = pageCount();
    // The remainder of a negative number is negative in C++, hence the second step: with 3 pages,
    // p = -1 gives -1, then 2, the last page, and p = 3 gives 0.
    page = ((p % pages) + pages) % pages;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Card& c = cards[i];
        const int team = page * static_cast<int>(cards.size()) + static_cast<int>(i);
        const bool shown = team < static_cast<int>(availableFlags.size());
        if (c.root) c.root->setActive(shown);
        // A hidden card keeps its old contents; they are replaced when a later page shows it
        // again.
        if (!shown) continue;
        if (c.flag)
            if (auto* r = c.flag->getComponent<MeshRenderer>())
                r->material.mainTexture = availableFlags[static_cast<std::size_t>(team)];
        if (c.name) c.name->text = GameMultiLang::GetTraduction("team." + std::to_string(team));
        setActive(c.owned, Prefs::getInt(keys::ShopTeamPrefix + std::to_string(team)) == 1);
        const TeamSettings s = TeamsManager::getTeamSettings(team);
        const float ratings[] = {s.power, s.time, s.aim};
        for (int b = 0; b < 3; ++b)
            if (GameObject* bar = c.bars[static_cast<std::size_t>(b)]) {
                const glm::vec3 scale = bar->transform().localScale();
                // Only x carries the rating, 7 becoming 0.7, while y and z keep the scene's
                // values.
                bar->transform().setLocalScale({ratings[b] / 10.0f, scale.y, scale.z});
            }
    }
    if (pageLabel)
        pageLabel->text =
            GameMultiLang::GetTraduction("teams.page") + " " + std::to_string(page + 1) + " / " + std::to_string(pages);
}

}  // namespace discup
