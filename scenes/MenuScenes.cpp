#include "scenes/MenuScenes.h"

#include <string>

#include "platform/core/Scene.h"
#include "scenes/ScreenKit.h"
#include "scenes/ThemeLook.h"
#include "screens/MenuController.h"
#include "screens/MenuThemes.h"
#include "screens/ThemedMenuController.h"

namespace discup {
namespace {

using namespace screen;

std::string str(std::string_view s) { return std::string(s); }

// The top bar with the wins and coins counters; returns the two value labels.
std::pair<TextLabel*, TextLabel*> counters(Scene& scene, const std::string& title, std::uint32_t accent) {
    quad(scene, "TopBar", "panel", {0.0f, 4.35f, kPanelZ}, {2 * kHalfWidth + 0.4f, 1.3f}, color(0x0B1422, 0.85f));
    label(scene, "Title", title, {0.0f, 4.35f, kPanelZ - 0.1f}, 0.75f, color(accent));
    label(scene, "WinsCaption", "WINS", {-7.3f, 4.35f, kPanelZ - 0.1f}, 0.38f, color(0xB8C4D6));
    TextLabel& wins = label(scene, "PlayerWinsText", "0", {-5.9f, 4.35f, kPanelZ - 0.1f}, 0.55f);
    quad(scene, "CoinIcon", "ring", {4.4f, 4.35f, kPanelZ - 0.05f}, {0.6f, 0.6f}, color(0xF5C542));
    label(scene, "CoinsCaption", "COINS", {5.5f, 4.35f, kPanelZ - 0.1f}, 0.38f, color(0xB8C4D6));
    TextLabel& coins = label(scene, "PlayerMoneyText", "0", {6.9f, 4.35f, kPanelZ - 0.1f}, 0.55f, color(0xF5C542));
    return {&wins, &coins};
}

// The row of buttons every menu has along the bottom.
void bottomRow(Scene& scene) {
    struct Row {
        const char* name;
        const char* caption;
        const char* face;
    };
    static constexpr Row rows[] = {
        {"Btn-01", "Shop", "button-blue"},          {"FreeCoinsButton", "Free Coins", "button-orange"},
        {"PrivacyPolicy", "Privacy", "button-grey"}, {"RateUs", "Rate Us", "button-grey"},
        {"moreApps", "More Games", "button-grey"},   {"Btn-03", "Quit", "button-red"},
    };
    float x = -7.0f;
    for (const Row& r : rows) {
        button(scene, r.name, r.caption, {x, -4.2f}, {2.6f, 0.9f}, r.face, 0.34f);
        x += 2.8f;
    }
}

GameObject& controllerObject(Scene& scene) {
    GameObject& o = scene.create("MenuController");
    o.addComponent<AudioSource>();
    return o;
}

template <class Controller>
void addThemedController(GameObject& o, TextLabel* wins, TextLabel* coins) {
    auto& c = o.addComponent<Controller>();
    c.playerWins = wins;
    c.playerMoney = coins;
    c.tap.tapSfx = AudioClip{"tap", 0.1f};
}

using AddController = void (*)(GameObject&, TextLabel*, TextLabel*);
constexpr AddController kThemedControllers[] = {
    addThemedController<MenuControllerEgypt>,
    addThemedController<MenuControllerMexico>,
    addThemedController<MenuControllerWorldCupTow>,
    addThemedController<MenuControllerWorld>,
};

}  // namespace

void buildMainMenu(Scene& scene) {
    camera(scene, color(0x0F2238));
    background(scene, "bg-world");
    auto [wins, coins] = counters(scene, "", 0xFFFFFF);
    quad(scene, "Logo", "logo", {0.0f, 2.45f, kPanelZ}, {5.6f, 2.0f});
    label(scene, "Subtitle", "Choose a competition", {0.0f, 1.05f, kPanelZ}, 0.45f, color(0xE8EEF6));
    button(scene, "GoBack", "X", {8.25f, 4.35f}, {0.9f, 0.9f}, "button-round", 0.45f);

    const glm::vec2 spots[] = {{-3.3f, -0.3f}, {3.3f, -0.3f}, {-3.3f, -2.0f}, {3.3f, -2.0f}};
    for (std::size_t i = 0; i < kMenuThemes.size(); ++i) {
        const MenuTheme& t = kMenuThemes[i];
        const ThemeLook& look = kThemeLooks[i];
        GameObject& b = button(scene, str(t.themeButton), str(t.title), spots[i], {6.0f, 1.4f}, str(look.face), 0.5f);
        flagDisc(scene, str(t.themeButton) + "-emblem", str(look.flag), {spots[i].x - 2.3f, spots[i].y, -0.1f}, 1.0f);
        if (TextLabel* c = caption(b)) c->gameObject().transform().setLocalPosition({0.08f, 0.0f, -0.05f});
    }
    bottomRow(scene);

    auto& menu = controllerObject(scene).addComponent<MenuController>();
    menu.playerWins = wins;
    menu.playerMoney = coins;
    menu.tap.tapSfx = AudioClip{"tap", 0.1f};
}

void buildThemedMenu(Scene& scene, std::size_t index) {
    const MenuTheme& t = kMenuThemes[index];
    const ThemeLook& look = kThemeLooks[index];
    camera(scene, color(look.clear));
    background(scene, str(look.background));
    auto [wins, coins] = counters(scene, str(t.title), look.accent);
    button(scene, str(t.backToMainButton), "Home", {-8.0f, 3.05f}, {1.6f, 0.8f}, "button-grey", 0.34f);
    button(scene, str(t.backToThemeButton), "Reload", {8.0f, 3.05f}, {1.6f, 0.8f}, "button-grey", 0.34f);
    button(scene, "GoBack", "X", {8.25f, 4.35f}, {0.9f, 0.9f}, "button-round", 0.45f);

    // The theme badge (tapping it reloads this menu) and the ways to play.
    button(scene, str(t.themeButton), "", {0.0f, 2.6f}, {1.5f, 1.5f}, "button-round");
    flagDisc(scene, str(t.themeButton) + "-emblem", str(look.flag), {0.0f, 2.6f, -0.1f}, 1.15f);
    quad(scene, "ModesPanel", "panel", {0.0f, -0.55f, kPanelZ}, {11.5f, 4.6f}, color(0x0B1422, 0.55f));
    button(scene, str(t.onePlayerButton), "1 Player vs CPU", {-2.9f, 0.85f}, {5.2f, 1.15f}, str(look.face));
    button(scene, str(t.twoPlayerButton), "2 Players", {2.9f, 0.85f}, {5.2f, 1.15f}, str(look.face));
    button(scene, str(t.penaltyButton), "Penalty Shoot-out", {-2.9f, -0.55f}, {5.2f, 1.15f}, str(look.face));
    button(scene, str(t.tournamentButton), "Tournament", {2.9f, -0.55f}, {5.2f, 1.15f}, "button-green");
    if (t.teamsButtons[1].empty()) {
        button(scene, str(t.teamsButtons[0]), "Teams", {0.0f, -1.95f}, {5.2f, 1.0f}, "button-blue");
    } else {
        button(scene, str(t.teamsButtons[0]), "Teams", {-2.9f, -1.95f}, {5.2f, 1.0f}, "button-blue");
        button(scene, str(t.teamsButtons[1]), "Team Ratings", {2.9f, -1.95f}, {5.2f, 1.0f}, "button-blue");
    }
    bottomRow(scene);

    kThemedControllers[index](controllerObject(scene), wins, coins);
}

}  // namespace discup
