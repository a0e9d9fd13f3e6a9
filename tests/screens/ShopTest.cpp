// The shop screens in-process: purchases against the stored wallet, owned items, coin packs
// through the purchase service, the ways between the screens and the owned marks elsewhere.
#include <climits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/services/Purchases.h"
#include "screens/ShopController.h"
#include "screens/ShopItemProperties.h"
#include "tests/screens/ScreenFixture.h"

namespace discup::test {
namespace {

// Shared lookups for the shop tests. The helpers use what they find without a null check, so the
// named object must be in the open scene; label and controllerAudio need it active as well, while
// item and colliderOn also find inactive ones.
class ShopTest : public ScreenTest {
protected:
    void TearDown() override {
        // A test's backend may refer to that test's local variables, which are gone by now, so it
        // must not stay installed for the next test.
        Purchases::setBackend(nullptr);
        ScreenTest::TearDown();
    }
    int money() { return Prefs::getInt("PlayerMoney"); }
    // The reference belongs to the scene that is open. After a load, call this again instead of
    // keeping the old one.
    ShopItemProperties& item(const std::string& name) {
        return *scene().findIncludingInactive(name)->getComponent<ShopItemProperties>();
    }
    AudioSource& controllerAudio(const std::string& object) {
        return *scene().find(object)->getComponent<AudioSource>();
    }
    std::string label(const std::string& name) { return scene().find(name)->getComponent<TextLabel>()->text; }
    bool colliderOn(const std::string& name) {
        return scene().findIncludingInactive(name)->getComponent<BoxCollider>()->enabled();
    }
};

TEST_F(ShopTest, AnItemIsBoughtWhenTheBalanceReachesItsPriceAndNeverOtherwise) {
    struct Case {
        const char* scene;
        int balanceOverPrice;  // balance - price
        bool bought;
    };
    const Case cases[] = {{"ShopTeam", 0, true},
                          {"ShopTeam", -1, false},
                          {"ShopFormation", 0, true},
                          {"ShopFormation", -1, false},
                          {"ShopTeam", 7, true}};
    for (const Case& c : cases) {
        // The same item comes up in several rows. Without a cleared store the first row's purchase
        // would still mark it owned and the last row could not buy it.
        store->deleteAll();
        open(c.scene);
        const ShopItemProperties& p = item("shopItem_1");
        // For a price of 300 the ShopTeam rows give balances of 300, 299 and 307; 300 and 307 buy
        // and leave 0 and 7, while 299 stays as it is.
        const int balance = p.itemPrice + c.balanceOverPrice;
        Prefs::setInt("PlayerMoney", balance);
        // The price is known only once the scene is open, so the scene is opened to read it, the
        // wallet is filled, and a second load starts the screen with that balance. p is not used
        // past this point.
        SceneManager::loadNow(c.scene);
        frames(1);
        const std::string at = std::string(c.scene) + " balance " + std::to_string(balance);
        // The stored key uses itemIndex and not the number in the object's name: shopItem_1 on
        // ShopTeam has index 4, so its key is shopItem-4.
        const std::string key = "shopItem-" + std::to_string(item("shopItem_1").itemIndex);
        const std::string unlock = item("shopItem_1").unlockKey;
        const glm::vec3 scale = scene().find("shopItem_1")->transform().localScale();
        tap("shopItem_1");
        if (c.bought) {
            EXPECT_EQ(money(), c.balanceOverPrice) << at;
            EXPECT_EQ(Prefs::getInt(key), 1) << at;
            EXPECT_EQ(Prefs::getInt(unlock), 1) << at << " " << unlock;
            EXPECT_EQ(controllerAudio("ShopController").clip.name, "coins") << at;
            EXPECT_NE(scene().find("shopItem_1")->transform().localScale(), scale) << at << ": no press animation";
        } else {
            EXPECT_EQ(money(), balance) << at;
            EXPECT_FALSE(store->hasKey(key)) << at;
            EXPECT_FALSE(store->hasKey(unlock)) << at;
            EXPECT_FALSE(controllerAudio("ShopController").isPlaying()) << at;
            EXPECT_EQ(scene().find("shopItem_1")->transform().localScale(), scale) << at;
            runFor(2.0);
            EXPECT_EQ(label("PlayerMoneyText"), std::to_string(balance)) << at;
        }
    }
}

TEST_F(ShopTest, ABoughtItemIsGreenAndOffAfterTheReloadAndCannotBeBoughtTwice) {
    Prefs::setInt("PlayerMoney", 5000);
    open("ShopTeam");
    const int first = item("shopItem_1").itemPrice, second = item("shopItem_2").itemPrice;
    tap("shopItem_1");
    EXPECT_FALSE(colliderOn("shopItem_1")) << "off in the tap frame";
    runFor(0.3);  // the press animation is over, the 1.5 s delay still runs
    tap("shopItem_1");
    EXPECT_EQ(money(), 5000 - first) << "the same item bought twice in the delay";
    // With a first price of 300 the wallet now holds 4700, and the second price must come off that
    // and not off the 5000 the screen opened with.
    tap("shopItem_2");
    EXPECT_EQ(money(), 5000 - first - second) << "another item in the delay buys against the reduced balance";
    // At least 1.8 s have passed since the first tap by the end of this run, so the reload due at
    // 1.5 s is done. Both purchases were stored at their taps, so the new scene finds them.
    runFor(1.5);

    // Reloaded: both green with their colliders off, the balance shown, taps pass them by.
    EXPECT_EQ(sceneName(), "ShopTeam");
    EXPECT_EQ(label("PlayerMoneyText"), std::to_string(5000 - first - second));
    for (const char* n : {"shopItem_1", "shopItem_2"}) {
        EXPECT_EQ(scene().find(n)->getComponent<MeshRenderer>()->material.color, ShopController::kOwnedColor) << n;
        EXPECT_FALSE(colliderOn(n)) << n;
        EXPECT_EQ(label(std::string(n) + "-price"), "OWNED") << n;
    }
    EXPECT_TRUE(colliderOn("shopItem_3"));
    EXPECT_NE(scene().find("shopItem_3")->getComponent<MeshRenderer>()->material.color, ShopController::kOwnedColor);
    tap("shopItem_1");
    EXPECT_EQ(money(), 5000 - first - second);

    // A collider switched on again by anything else does not sell an owned item either.
    scene().find("shopItem_1")->getComponent<BoxCollider>()->setEnabled(true);
    tap("shopItem_1");
    EXPECT_EQ(money(), 5000 - first - second);
}

TEST_F(ShopTest, ANegativePriceIsRefusedWithAnErrorLine) {
    Prefs::setInt("PlayerMoney", 40);
    open("ShopFormation");
    ShopItemProperties& p = item("shopItem_2");
    // The balance test alone would let this through: 40 is more than -500, and taking the price
    // off would raise the wallet to 540.
    p.itemPrice = -500;
    tap("shopItem_2");
    runFor(2.0);
    EXPECT_EQ(money(), 40);
    EXPECT_FALSE(store->hasKey("shopItem-" + std::to_string(p.itemIndex)));
    EXPECT_TRUE(logged("[error] Shop item " + std::to_string(p.itemIndex) + " has a negative price (-500), not sold"))
        << (log.empty() ? "" : log.back());
}

TEST_F(ShopTest, CoinPacksAddTheirCoinsOnEveryTapAndSaturate) {
    Prefs::setInt("PlayerMoney", 30);
    open("Shop");
    tap("coinPack_1");
    EXPECT_EQ(money(), 230);
    EXPECT_EQ(controllerAudio("MoneyController").clip.name, "coins");
    runFor(0.3);
    tap("coinPack_1");
    EXPECT_EQ(money(), 430) << "a pack tapped twice adds twice";
    EXPECT_EQ(countLogged("[info] Purchase granted (local store): coinPack_1"), 2);
    runFor(1.6);
    EXPECT_EQ(sceneName(), "Shop");
    EXPECT_EQ(label("PlayerMoneyText"), "430");
    // Pack 3 adds 2500, so 430 becomes 2930; the 500 of pack 2 must not appear, since its tap is
    // ignored.
    tap("coinPack_3");
    tap("coinPack_2");  // locked: the press animation of the first still runs
    EXPECT_EQ(money(), 2930);

    // The wallet is changed behind the open screen, so the grant has to add to the stored value
    // and not to one read earlier. INT_MAX - 100 plus 500 would pass the top by 400 and is held at
    // INT_MAX.
    Prefs::setInt("PlayerMoney", INT_MAX - 100);
    runFor(0.3);
    tap("coinPack_2");
    EXPECT_EQ(money(), INT_MAX);
}

TEST_F(ShopTest, ALateGrantReachesTheWalletAfterTheScreenIsGoneAndARefusalAddsNothing) {
    std::vector<std::pair<std::string, Purchases::Done>> pending;
    // Keeps each callback instead of answering, so the test decides when the store replies and
    // what it says.
    Purchases::setBackend(
        [&](const std::string& product, Purchases::Done done) { pending.emplace_back(product, std::move(done)); });
    open("Shop");
    tap("coinPack_2");
    runFor(0.3);
    tap("coinPack_3");
    EXPECT_EQ(money(), 0) << "nothing before the store answers";
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].first, "coinPack_2");
    // Leaves the shop with both answers still open; the callbacks must therefore work without the
    // screen that asked.
    SceneManager::loadNow("Menu");
    frames(1);
    pending[0].second(true);
    pending[1].second(false);
    EXPECT_EQ(money(), 500);
}

TEST_F(ShopTest, TheScreensLeadToEachOtherAndBack) {
    struct Case {
        const char* from;
        const char* press;     // a button, or "Escape"
        double before, after;  // no change yet after `before` s, changed after `after` s more
        const char* to;
    };
    const Case cases[] = {
        {"Shop", "shopItem_1", 0.45, 0.1, "ShopFormation"},
        {"Shop", "shopItem_2", 0.45, 0.1, "ShopTeam"},
        {"Shop", "Btn-Back", 0.95, 0.1, "Menu"},
        {"ShopTeam", "Btn-Back", 0.95, 0.1, "Shop"},
        {"ShopFormation", "Btn-Back", 0.95, 0.1, "Shop"},
        {"Shop", "Escape", 0.0, 0.0, "Menu"},
        {"ShopTeam", "Escape", 0.0, 0.0, "Shop"},
        {"ShopFormation", "Escape", 0.0, 0.0, "Shop"},
    };
    for (const Case& c : cases) {
        // Plain open is enough, as the shop screens take taps from the start; the menus further
        // down need openMenu to sit out their first second.
        open(c.from);
        if (std::string(c.press) == "Escape") {
            // Escape has no delay: the scene has changed by the end of the two frames that key
            // runs.
            key(Key::Escape);
        } else {
            tap(c.press);
            runFor(c.before);
            EXPECT_EQ(sceneName(), c.from) << c.from << " " << c.press << " acted early";
            runFor(c.after);
        }
        EXPECT_EQ(sceneName(), c.to) << c.from << " " << c.press;
    }
    for (const char* menu : {"Menu", "MenuWorld", "Menuegypt"}) {
        openMenu(menu);
        tap("Btn-01");
        runFor(1.05);
        EXPECT_EQ(sceneName(), "Shop") << menu;
    }
}

TEST_F(ShopTest, TheStateDumpShowsItemsAndBalances) {
    Prefs::setInt("PlayerMoney", 77);
    open("ShopTeam");
    const nlohmann::json dump = StateDump::capture();
    EXPECT_EQ(dump["state"]["ShopController.availableMoney"], 77);
    for (const char* n : {"shopItem_1", "shopItem_2", "shopItem_3"}) {
        EXPECT_EQ(dump["state"]["shopItems"][n]["itemIndex"], item(n).itemIndex) << n;
        EXPECT_EQ(dump["state"]["shopItems"][n]["itemPrice"], item(n).itemPrice) << n;
    }
    open("Shop");
    const nlohmann::json hub = StateDump::capture();
    EXPECT_EQ(hub["state"]["ShopManager.availableMoney"], 77);
    EXPECT_EQ(hub["state"]["MoneyController.availableMoney"], 77);
}

TEST_F(ShopTest, ItemsShowWhatTheyAreAndTheirPriceAndUseDistinctKeys) {
    // Kept across both screens, since the ownership key is built from the index alone: two items
    // with one index would be owned together.
    std::set<int> indexes;
    for (const char* s : {"ShopTeam", "ShopFormation"}) {
        open(s);
        for (const char* n : {"shopItem_1", "shopItem_2", "shopItem_3"}) {
            const ShopItemProperties& p = item(n);
            EXPECT_TRUE(indexes.insert(p.itemIndex).second) << s << " " << n << " shares index " << p.itemIndex;
            EXPECT_GT(p.itemPrice, 0) << n;
            EXPECT_EQ(label(std::string(n) + "-price"), std::to_string(p.itemPrice) + " coins") << s << " " << n;
            EXPECT_FALSE(label(std::string(n) + "-name").empty()) << s << " " << n;
            EXPECT_NE(scene().find(std::string(n) + "-picture"), nullptr) << s << " " << n;
        }
    }
}

TEST_F(ShopTest, BoughtTeamsAndFormationsAreMarkedOwnedOnTheSetUpAndTeamsScreens) {
    Prefs::setInt("PlayerMoney", 100000);
    open("ShopTeam");
    const std::string teamKey = item("shopItem_1").unlockKey;  // "shopTeam-<id>"
    // Takes the number after the dash: shopTeam-5 gives 5, which is then the count of presses
    // needed to reach that team from team 0.
    const int team = std::stoi(teamKey.substr(teamKey.find('-') + 1));
    tap("shopItem_1");
    open("ShopFormation");
    const std::string formationKey = item("shopItem_1").unlockKey;
    const int formation = std::stoi(formationKey.substr(formationKey.find('-') + 1));
    tap("shopItem_1");
    ASSERT_EQ(Prefs::getInt(teamKey), 1);
    ASSERT_EQ(Prefs::getInt(formationKey), 1);

    Prefs::setInt("GameMode", 0);
    Prefs::setInt("IsTournament", 0);
    Prefs::setInt("IsPenalty", 0);
    open("ConfigWorld");
    EXPECT_EQ(scene().find("p1TeamOwned"), nullptr) << "team 0 was not bought";
    for (int i = 0; i < team; ++i) {
        tap("p1-TBR");
        runFor(0.3);
    }
    EXPECT_NE(scene().find("p1TeamOwned"), nullptr) << "team " << team;
    EXPECT_EQ(scene().find("p1TeamLock"), nullptr) << "bought teams are never locked";
    for (int i = 0; i < formation; ++i) {
        tap("p1-FBR");
        runFor(0.3);
    }
    EXPECT_NE(scene().find("p1FormationOwned"), nullptr) << "formation " << formation;
    // Player 2's choice was not touched, so the mark has to follow each side's own formation and
    // not appear for both.
    EXPECT_EQ(scene().find("p2FormationOwned"), nullptr);
    EXPECT_TRUE(scene().find("Btn-Start")->getComponent<BoxCollider>()->enabled());

    open("WorldTeams");
    int owned = 0;
    for (int page = 0; page < 7; ++page) {
        // Counts over 7 pages of 8 cards, 56 places; the one bought team must be marked once and
        // no other card at all.
        for (int card = 0; card < 8; ++card)
            owned += scene().find("Card-" + std::to_string(card) + "-Owned") != nullptr;
        tap("TeamsNext");
        runFor(0.3);
    }
    EXPECT_EQ(owned, 1);
}

}  // namespace
}  // namespace discup::test
