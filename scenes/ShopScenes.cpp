#include "scenes/ShopScenes.h"

#include <array>
#include <string>

#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "scenes/Clips.h"
#include "scenes/ScreenKit.h"
#include "screens/MoneyController.h"
#include "screens/ShopController.h"
#include "screens/ShopItemProperties.h"
#include "screens/ShopManager.h"
#include "screens/ShopTexts.h"
#include "state/StoredKeys.h"
#include "state/Themes.h"
#include "teams/FormationManager.h"
#include "teams/TeamsManager.h"

namespace discup {
namespace {

using namespace screen;
namespace text = shopText;

// What is for sale. Item indexes are unique across both screens (they form the purchase keys);
// a won match pays 100 coins and a won tournament 5000, so a team costs a few wins and the
// dearest formation a tournament.
struct ForSale {
    int id;  // team id or formation id
    int itemIndex;
    int price;
};
constexpr std::array<ForSale, 3> kFormationsForSale{{{1, 1, 1000}, {2, 2, 2500}, {4, 3, 5000}}};
constexpr std::array<ForSale, 3> kTeamsForSale{{{5, 4, 300}, {2, 5, 500}, {19, 6, 800}}};

constexpr std::uint32_t kCardColor = 0x22324F;
constexpr float kTitleY = 4.4f;

std::string str(std::string_view s) { return std::string(s); }

// The look of the theme whose "SoccerType" the menus stored last; the main menu's otherwise.
std::size_t lastTheme() {
    const int soccerType = Prefs::getInt(keys::SoccerType);
    for (std::size_t i = 0; i < kThemes.size(); ++i)
        if (kThemes[i].soccerType == soccerType) return i;
    return 3;  // world
}

// Background, top bar with the title, the coins counter and the way back (keys of the language
// table); returns the balance label.
TextLabel& header(Scene& scene, const ThemeLook& look, const char* title, const char* back) {
    camera(scene, color(look.clear));
    background(scene, str(look.background), glm::vec4(glm::vec3(kBackdropDim), 1.0f));
    topBar(scene);
    label(scene, "Title", Tr{title}, {0.0f, kTitleY, kPanelZ - 0.1f}, 0.72f, color(look.accent));
    button(scene, "Btn-Back", Tr{back}, {-7.55f, kTitleY}, {2.1f, 0.8f}, "button-grey", 0.34f);
    return coinCounter(scene, {3.9f, kTitleY}, Tr{text::kCoinsWord});  // room for ten digits, as on the menus
}

// A group under a button that undoes the button's scale, so that what it holds is laid out in
// world units from the button's centre (and pulses with it).
GameObject& content(Scene& scene, GameObject& button, glm::vec2 size) {
    GameObject& c = group(scene, button.name() + "-content", &button);
    c.transform().setLocalPosition({0.0f, 0.0f, -0.05f});
    c.transform().setLocalScale({1.0f / size.x, 1.0f / size.y, 1.0f});
    return c;
}

// The widest texts on the shop's buttons, in world units: the two item screens' lines start 0.9
// left of their button's centre, the packs' 1.95, and both keep 0.3 of the button's height clear
// of its right end; a price, centred 0.35 right of its pill's centre, keeps clear of its coin.
constexpr float kNavTextRoom = 3.5f + 0.9f - 0.3f * 2.3f;
constexpr float kPackTextRoom = 3.5f + 1.95f - 0.3f * 1.45f;
constexpr float kPriceRoom = 2.3f;

GameObject& controllerObject(Scene& scene, const char* name) {
    GameObject& o = scene.create(name);
    o.addComponent<AudioSource>();
    return o;
}

}  // namespace

void buildShop(Scene& scene) {
    const ThemeLook& look = kThemes[lastTheme()].look;
    TextLabel& balance = header(scene, look, text::kShopTitle, text::kBackToMenu);

    // The two item screens on the left.
    panel(scene, "ItemsPanel", {-4.35f, -0.45f, kPanelZ}, {8.0f, 7.0f});
    label(scene, "ItemsHeading", Tr{text::kItemsHeading}, {-4.35f, 2.55f, kPanelZ - 0.1f}, 0.5f, color(look.accent));
    const glm::vec2 navSize{7.0f, 2.3f};
    struct Nav {
        const char* name;
        const char* title;
        const char* note;
        float y;
    };
    const Nav navs[] = {{"shopItem_1", text::kFormationsButton, text::kFormationsNote, 0.85f},
                        {"shopItem_2", text::kTeamsButton, text::kTeamsNote, -1.85f}};
    for (const Nav& n : navs) {
        GameObject& b = button(scene, n.name, "", {-4.35f, n.y}, navSize, str(look.face));
        GameObject& c = content(scene, b, navSize);
        if (std::string(n.name) == "shopItem_1")
            formationPicture(scene, std::string(n.name) + "-picture", kFormationsForSale[0].id, {-2.05f, 0.0f, 0.0f},
                             0.09f, &c);
        else
            flagDisc(scene, std::string(n.name) + "-picture", "flag-" + std::to_string(kTeamsForSale[2].id),
                     {-2.2f, 0.0f, 0.0f}, 1.7f, &c);
        TextLabel& title =
            label(scene, std::string(n.name) + "-title", Tr{n.title}, {-0.9f, 0.25f, 0.0f}, 0.56f, glm::vec4(1.0f), &c);
        title.align = TextAlign::Left;
        title.maxWidth = kNavTextRoom;
        TextLabel& note = label(scene, std::string(n.name) + "-note", Tr{n.note}, {-0.9f, -0.45f, 0.0f}, 0.3f,
                                color(0xF4F6FA, 0.85f), &c);
        note.align = TextAlign::Left;
        note.maxWidth = kNavTextRoom;
    }

    // The coin packs on the right: bonus packs, no money price.
    panel(scene, "PacksPanel", {4.35f, -0.45f, kPanelZ}, {8.0f, 7.0f});
    label(scene, "PacksHeading", Tr{text::kPacksHeading}, {4.35f, 2.55f, kPanelZ - 0.1f}, 0.5f, color(look.accent));
    const glm::vec2 packSize{7.0f, 1.45f};
    float y = 1.45f;
    for (const CoinPack& pack : kCoinPacks) {
        GameObject& b = button(scene, pack.button, "", {4.35f, y}, packSize, "button-green");
        GameObject& c = content(scene, b, packSize);
        const std::string n = pack.button;
        quad(scene, n + "-coin", "dot", {-2.7f, 0.0f, 0.0f}, {0.8f, 0.8f}, color(0xF5C542), &c);
        quad(scene, n + "-coinRim", "ring", {-2.7f, 0.0f, -0.02f}, {0.64f, 0.64f}, color(0xB07A16), &c);
        TextLabel& amount = label(scene, n + "-amount", text::packCaption(pack.coins), {-1.95f, 0.17f, 0.0f}, 0.5f,
                                  glm::vec4(1.0f), &c);
        amount.align = TextAlign::Left;
        amount.maxWidth = kPackTextRoom;
        TextLabel& bonus =
            label(scene, n + "-bonus", Tr{text::kBonusPack}, {-1.95f, -0.36f, 0.0f}, 0.26f, color(0xE9FBEA), &c);
        bonus.align = TextAlign::Left;
        bonus.maxWidth = kPackTextRoom;
        y -= 1.75f;
    }

    auto& hub = controllerObject(scene, "ShopManager").addComponent<ShopManager>();
    hub.playerMoney = &balance;
    hub.tap.tapSfx = clip("tap");
    auto& packs = controllerObject(scene, "MoneyController").addComponent<MoneyController>();
    packs.playerMoney = &balance;
    packs.tapSfx = clip("tap");
    packs.coinsCheckout = clip("coins");
    packs.handlesBack = false;  // the hub serves "Btn-Back"; two press animations would fight over its scale
}

namespace {

enum class Goods { Teams, Formations };

// An item screen: three cards, each the picture of what it sells, its name, a detail line and
// the price, with a ShopItemProperties.
void buildItemScreen(Scene& scene, Goods goods) {
    const ThemeLook& look = kThemes[lastTheme()].look;
    const bool teams = goods == Goods::Teams;
    TextLabel& balance = header(scene, look, teams ? text::kTeamsTitle : text::kFormationsTitle, text::kBackToShop);
    const std::array<ForSale, 3>& rows = teams ? kTeamsForSale : kFormationsForSale;

    GameObject& o = controllerObject(scene, "ShopController");
    auto& shop = o.addComponent<ShopController>();
    shop.playerMoney = &balance;
    shop.coinsCheckout = clip("coins");
    shop.tap.tapSfx = clip("tap");

    const glm::vec2 size{5.2f, 6.6f};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ForSale& row = rows[i];
        const std::string n = "shopItem_" + std::to_string(i + 1);
        const float x = (static_cast<float>(i) - 1.0f) * 5.75f;
        GameObject& card = button(scene, n, "", {x, -0.35f}, size, "card");
        card.getComponent<MeshRenderer>()->material.color = color(kCardColor);
        GameObject& c = content(scene, card, size);
        Text name = FormationManager::getFormationString(row.id);
        std::string detail;
        if (teams) {
            flagDisc(scene, n + "-picture", "flag-" + std::to_string(row.id), {0.0f, 1.45f, 0.0f}, 2.5f, &c);
            const TeamSettings s = TeamsManager::getTeamSettings(row.id);
            name = Tr{"team." + std::to_string(row.id)};  // the team's name in the chosen language
            detail = text::teamRatings(s.power, s.time, s.aim);
        } else {
            formationPicture(scene, n + "-picture", row.id, {0.0f, 1.45f, 0.0f}, 0.16f, &c);
        }
        label(scene, n + "-name", name, {0.0f, -0.55f, 0.0f}, 0.5f, glm::vec4(1.0f), &c).maxWidth = captionRoom(size);
        if (!detail.empty())
            label(scene, n + "-detail", detail, {0.0f, -1.15f, 0.0f}, 0.27f, color(0xC8D2E2), &c).maxWidth =
                captionRoom(size);
        quad(scene, n + "-pricePill", "pill", {0.0f, -2.35f, 0.02f}, {3.6f, 0.9f}, glm::vec4(1.0f), &c);
        GameObject& coin = quad(scene, n + "-coin", "dot", {-1.25f, -2.35f, 0.0f}, {0.5f, 0.5f}, color(0xF5C542), &c);
        TextLabel& price =
            label(scene, n + "-price", text::priceText(row.price), {0.35f, -2.35f, -0.01f}, 0.38f, color(0xF5C542), &c);
        price.maxWidth = kPriceRoom;

        auto& p = card.addComponent<ShopItemProperties>();
        p.itemIndex = row.itemIndex;
        p.itemPrice = row.price;
        p.unlockKey = (teams ? keys::ShopTeamPrefix : keys::ShopFormationPrefix) + std::to_string(row.id);
        p.priceLabel = &price;
        p.priceCoin = &coin;
        shop.totalItemsForSale.push_back(&card);
    }
    label(scene, "ItemHint", Tr{text::kItemHint}, {0.0f, -4.3f, kButtonZ}, 0.3f, color(0xB8C4D6));
}

}  // namespace

void buildShopTeam(Scene& scene) { buildItemScreen(scene, Goods::Teams); }
void buildShopFormation(Scene& scene) { buildItemScreen(scene, Goods::Formations); }

}  // namespace discup
