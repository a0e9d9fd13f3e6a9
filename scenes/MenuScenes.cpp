#include "scenes/MenuScenes.h"

#include <string>

#include "ads/PushNotificationsStarter.h"
#include "ads/gdprshowing.h"
#include "localization/GameMultiLang.h"
#include "localization/LangDropDown.h"
#include "localization/Languages.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/services/Ads.h"
#include "scenes/ScreenKit.h"
#include "screens/FreeCoinController.h"
#include "screens/MenuController.h"
#include "screens/MenuThemes.h"
#include "screens/ThemedMenuController.h"
#include "state/Themes.h"
#include "teams/DemoMatch.h"

namespace discup {
namespace {

using namespace screen;

std::string str(std::string_view s) { return std::string(s); }

// The top bar with the wins and coins counters; returns the two value labels.
std::pair<TextLabel*, TextLabel*> counters(Scene& scene, const Text& title, std::uint32_t accent) {
    constexpr float y = 4.4f, z = kPanelZ - 0.1f;
    topBar(scene);
    label(scene, "Title", title, {0.0f, y, z}, 0.72f, color(accent));
    // Wins on the left, coins on the right: a round icon, the value, then its word.
    quad(scene, "WinsIcon", "dot", {-8.15f, y, kPanelZ - 0.05f}, {0.62f, 0.62f}, color(0x4ED37A));
    label(scene, "WinsIconMark", "W", {-8.15f, y, z}, 0.36f, color(0x0B2414));
    TextLabel& wins = label(scene, "PlayerWinsText", "0", {-7.45f, y + 0.03f, z}, 0.55f);
    wins.align = TextAlign::Left;
    TextLabel& winsWord =
        label(scene, "WinsCaption", Tr{"menu.wins"}, {-7.45f, y - 0.45f, z}, kCounterCaptionSize, color(0xB4C0D2));
    winsWord.align = TextAlign::Left;
    TextLabel& coins = coinCounter(scene, {3.9f, y}, Tr{"menu.coins"});
    return {&wins, &coins};
}

// The row of buttons every menu has along the bottom, and the free-coins button above it (wide
// enough for its line, which its component writes).
void bottomRow(Scene& scene) {
    struct Row {
        const char* name;
        const char* caption;  // key of the language table
        const char* face;
    };
    static constexpr Row rows[] = {
        {"Btn-01", "menu.shop", "button-blue"},   {"PrivacyPolicy", "menu.privacy", "button-grey"},
        {"RateUs", "menu.rateUs", "button-grey"}, {"moreApps", "menu.moreGames", "button-grey"},
        {"Btn-03", "menu.quit", "button-red"},
    };
    // A dark strip under the row keeps it apart from the picture behind.
    quad(scene, "BottomBar", "panel", {0.0f, -4.35f, kPanelZ}, {kBarWidth, 1.3f}, color(0x070C16, 0.75f));
    float x = -6.6f;
    for (const Row& r : rows) {
        button(scene, r.name, Tr{r.caption}, {x, -4.35f}, {2.9f, 0.85f}, r.face, 0.32f);
        x += 3.3f;
    }
    GameObject& freeCoins = button(scene, "FreeCoinsButton", "", {0.0f, -3.2f}, {6.6f, 0.72f}, "button-orange", 0.3f);
    auto& prize = freeCoins.addComponent<FreeCoinController>();
    prize.label = caption(freeCoins);
}

// Keeps the drop-down on its object over a rectangle of the world, whatever the screen's shape
// (a 4:3 screen shows more above the top bar than 16:9): its anchor and size follow the main
// camera every frame, before the drop-down takes a press.
class DropdownInWorld : public Component {
public:
    DropdownInWorld(glm::vec3 centre, glm::vec2 size) : centre_(centre), size_(size) {}
    void start() override { follow(); }
    void update() override { follow(); }

private:
    void follow() {
        auto* d = gameObject().getComponent<Dropdown>();
        const Camera* camera = Camera::main();
        if (!d || !camera || Screen::height() <= 0) return;
        const glm::vec3 lo = camera->worldToScreenPoint(centre_ - glm::vec3(size_ / 2.0f, 0.0f));
        const glm::vec3 hi = camera->worldToScreenPoint(centre_ + glm::vec3(size_ / 2.0f, 0.0f));
        const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        d->anchor = glm::vec2(lo + hi) / 2.0f / screen;
        d->size = glm::abs(glm::vec2(hi - lo)) * 720.0f / screen.y;  // the drop-down's pixels at 720 px
    }
    glm::vec3 centre_;
    glm::vec2 size_;
};

// The language chooser in the middle of the top bar. It is made before the menu's controller so
// that it sees a press first and claims it: a press on its open list reaches no button behind.
LangDropDown& languageChooser(Scene& scene) {
    GameObject& o = scene.create("LangDropDown");
    // The chooser goes first: it settles in each frame whether the drop-down may take a press.
    auto& chooser = o.addComponent<LangDropDown>();
    // 240 x 74 px at 16:9 and 720 px (110 px tall at 1080: a finger can hit it on a phone), in the
    // top bar at every shape.
    o.addComponent<DropdownInWorld>(glm::vec3(0.0f, kTopBarY, 0.0f), glm::vec2(240.0f, 74.0f) / 72.0f);
    auto& d = o.addComponent<Dropdown>();
    d.anchor = {0.5f, 0.935f};
    d.size = {240.0f, 74.0f};
    for (const ShippedLanguage& l : kShippedLanguages) {
        d.options.emplace_back(l.name);
        chooser.myLangs.emplace_back(l.code);
    }
    return chooser;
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

// The consent pop-up of the first scene, in front of the menu; its veil takes the taps that miss
// its buttons, so that nothing of the menu beneath reacts while it is up.
GameObject& consentPopup(Scene& scene) {
    constexpr float z = -1.0f;
    GameObject& popup = group(scene, "gdprpopup");
    GameObject& veil =
        quad(scene, "gdprpopup-Veil", "white", {0.0f, 0.0f, z + 0.2f}, {60.0f, 30.0f}, color(0x000000, 0.62f), &popup);
    veil.addComponent<BoxCollider>(glm::vec3(1.0f, 1.0f, 0.01f));
    panel(scene, "gdprpopup-Panel", {0.0f, 0.0f, z + 0.1f}, {12.6f, 6.6f}, 0.96f, &popup);
    label(scene, "gdprpopup-Title", Tr{"consent.popup.title"}, {0.0f, 2.35f, z - 0.1f}, 0.52f, color(0xF5C542), &popup);
    const char* lines[] = {"consent.popup.line1", "consent.popup.line2", "consent.popup.line3"};
    float y = 1.35f;
    for (const char* line : lines) {
        label(scene, "gdprpopup-Text", Tr{line}, {0.0f, y, z - 0.1f}, 0.32f, color(0xE8EEF6), &popup);
        y -= 0.52f;
    }
    GameObject& personal = button(scene, "PERSONAL", Tr{"consent.popup.personal"}, {-2.85f, -1.25f}, {5.0f, 1.05f},
                                  "button-green", 0.4f, &popup);
    GameObject& other = button(scene, "NONPERSONAL", Tr{"consent.popup.nonPersonal"}, {2.85f, -1.25f}, {5.0f, 1.05f},
                               "button-grey", 0.4f, &popup);
    GameObject& link = button(scene, "gdprPrivacyPolicy", Tr{"consent.privacyPolicy"}, {0.0f, -2.5f}, {3.4f, 0.6f},
                              "pill", 0.28f, &popup);
    for (GameObject* b : {&personal, &other, &link}) {
        glm::vec3 p = b->transform().localPosition();
        b->transform().setLocalPosition({p.x, p.y, z});
    }
    return popup;
}

}  // namespace

void buildMainMenu(Scene& scene) {
    // The first scene carries the loader: every load of it refreshes the language table.
    scene.create("GameMultiLang").addComponent<GameMultiLang>();
    camera(scene, color(0x0F2238));
    background(scene, "bg-world", glm::vec4(glm::vec3(kBackdropDim), 1.0f));
    auto [wins, coins] = counters(scene, "", 0xFFFFFF);
    quad(scene, "Logo", "logo", {0.0f, 2.55f, kPanelZ}, {5.4f, 1.69f});
    button(scene, "GoBack", "X", {8.3f, 4.4f}, {0.85f, 0.85f}, "button-round", 0.42f);
    // Built everywhere: where online play is not, a tap says why on the notice beneath it.
    button(scene, "Btn-Online", Tr{"menu.online"}, {5.2f, 2.55f}, {2.6f, 1.04f}, "button-green", 0.36f);
    label(scene, "OnlineNotice", "", {0.0f, 1.72f, kPanelZ - 0.1f}, 0.3f, color(0xF5C542));

    // The four competitions on one panel, each button led by its emblem.
    panel(scene, "CompetitionsPanel", {0.0f, -0.62f, kPanelZ}, {14.2f, 4.3f});
    label(scene, "Subtitle", Tr{"menu.subtitle"}, {0.0f, 1.08f, kPanelZ - 0.1f}, 0.42f, color(0xE8EEF6));
    const glm::vec2 spots[] = {{-3.4f, 0.0f}, {3.4f, 0.0f}, {-3.4f, -1.6f}, {3.4f, -1.6f}};
    for (std::size_t i = 0; i < kMenuThemes.size(); ++i) {
        const MenuTheme& t = kMenuThemes[i];
        const ThemeLook& look = kThemes[i].look;
        GameObject& b =
            button(scene, str(t.themeButton), themeTitle(t.suffix), spots[i], {6.2f, 1.3f}, str(look.face), 0.46f);
        flagDisc(scene, str(t.themeButton) + "-emblem", str(look.flag), {spots[i].x - 2.45f, spots[i].y, -0.1f}, 1.0f);
        if (TextLabel* c = caption(b)) c->gameObject().transform().setLocalPosition({0.09f, 0.0f, -0.05f});
    }
    bottomRow(scene);
    LangDropDown& chooser = languageChooser(scene);

    auto& menu = controllerObject(scene).addComponent<MenuController>();
    menu.playerWins = wins;
    menu.playerMoney = coins;
    menu.tap.tapSfx = AudioClip{"tap", 0.1f};
    auto& demo = controllerObject(scene).addComponent<DemoStarter>();

    // The first scene also carries the consent pop-up and the push start-up. While the pop-up or
    // the consent form waits for an answer no demo starts and the language chooser, beneath
    // their veils, takes no press.
    GameObject& consent = scene.create("ConsentController");
    GameObject& popup = consentPopup(scene);
    consent.addComponent<gdprshowing>().gdprpopup = &popup;
    consent.addComponent<PushNotificationsStarter>();
    auto consentUp = [&popup] {
        return popup.activeInHierarchy() || (LocalAds::presenter() && LocalAds::presenter()->open());
    };
    demo.held = consentUp;
    chooser.veiled = consentUp;
}

void buildThemedMenu(Scene& scene, std::size_t index) {
    const MenuTheme& t = kMenuThemes[index];
    const ThemeLook& look = kThemes[index].look;
    camera(scene, color(look.clear));
    background(scene, str(look.background), glm::vec4(glm::vec3(kBackdropDim), 1.0f));
    auto [wins, coins] = counters(scene, themeTitle(t.suffix), look.accent);
    button(scene, "GoBack", "X", {8.3f, 4.4f}, {0.85f, 0.85f}, "button-round", 0.42f);

    // The way back, one level up, and the theme badge (tapping it or "Reload" reloads this menu).
    button(scene, str(t.backToMainButton), Tr{"menu.home"}, {-7.55f, 3.0f}, {2.1f, 0.75f}, "button-grey", 0.32f);
    button(scene, str(t.backToThemeButton), Tr{"menu.reload"}, {7.55f, 3.0f}, {2.1f, 0.75f}, "button-grey", 0.32f);
    GameObject& badge = button(scene, str(t.themeButton), "", {0.0f, 2.55f}, {1.6f, 1.6f}, "button-round-white");
    badge.getComponent<MeshRenderer>()->material.color = color(look.accent);
    flagDisc(scene, str(t.themeButton) + "-emblem", str(look.flag), {0.0f, 2.55f, -0.1f}, 1.3f);

    // The ways to play, on one panel.
    panel(scene, "ModesPanel", {0.0f, -0.45f, kPanelZ}, {11.8f, 4.5f});
    label(scene, "ModesCaption", Tr{"menu.modes"}, {0.0f, 1.4f, kPanelZ - 0.1f}, 0.36f, color(0xE8EEF6));
    button(scene, str(t.onePlayerButton), Tr{"menu.onePlayer"}, {-2.85f, 0.5f}, {5.4f, 1.1f}, str(look.face), 0.42f);
    button(scene, str(t.twoPlayerButton), Tr{"menu.twoPlayers"}, {2.85f, 0.5f}, {5.4f, 1.1f}, str(look.face), 0.42f);
    button(scene, str(t.penaltyButton), Tr{"menu.penalty"}, {-2.85f, -0.8f}, {5.4f, 1.1f}, str(look.face), 0.42f);
    button(scene, str(t.tournamentButton), Tr{"menu.tournament"}, {2.85f, -0.8f}, {5.4f, 1.1f}, str(look.face), 0.42f);
    if (t.teamsButtons[1].empty()) {
        button(scene, str(t.teamsButtons[0]), Tr{"menu.teams"}, {0.0f, -2.0f}, {5.4f, 0.9f}, "button-blue", 0.38f);
    } else {
        button(scene, str(t.teamsButtons[0]), Tr{"menu.teams"}, {-2.85f, -2.0f}, {5.4f, 0.9f}, "button-blue", 0.38f);
        button(scene, str(t.teamsButtons[1]), Tr{"menu.teamRatings"}, {2.85f, -2.0f}, {5.4f, 0.9f}, "button-blue",
               0.38f);
    }
    bottomRow(scene);

    kThemedControllers[index](controllerObject(scene), wins, coins);
}

}  // namespace discup
