// The free-coins button of the menus against a test clock: when it is offered, arming, the prize
// and the reload, and time stamps on both sides of the 32-bit boundary.
#include <climits>
#include <cstdint>
#include <string>

#include "screens/FreeCoinController.h"
#include "tests/screens/ScreenFixture.h"

namespace discup::test {
namespace {

// Unix time of a count of seconds since 1970-01-01 08:00 UTC.
constexpr std::int64_t unixOf(std::int64_t sinceBase) { return sinceBase + FreeCoinController::baseTime; }
// The stored form of a count since the base time (its low 32 bits, signed).
std::int32_t stored(std::int64_t sinceBase) { return FreeCoinController::storedForm(sinceBase); }

class FreeCoinTest : public ScreenTest {
protected:
    void setNow(std::int64_t sinceBase) {
        now = unixOf(sinceBase);
        Clock::setSource([this] { return now; });
    }
    bool shown() { return scene().find("FreeCoinsButton") != nullptr; }
    int money() { return Prefs::getInt("PlayerMoney"); }
    std::int64_t now = 0;
};

TEST_F(FreeCoinTest, TheButtonIsOfferedOnceAnIntervalHasPassedSinceItWasLastOffered) {
    constexpr std::int64_t t0 = 1'000'000'000;  // 2001
    constexpr std::int64_t wrap = INT32_MAX;    // the last count that fits: 2038-01-19 19:14:07 UTC
    struct Case {
        const char* what;
        std::int64_t last;  // stored "lastPlayTime", as a count since the base time
        std::int64_t now;
        bool shown;
    };
    const Case cases[] = {
        {"exactly six hours", t0, t0 + 21600, true},
        {"one second short", t0, t0 + 21599, false},
        {"clock set backwards", t0, t0 - 50000, false},
        {"a week later", t0, t0 + 7 * 86400, true},
        {"before the boundary, interval not over", wrap - 21000, wrap, false},
        {"before the boundary, interval over", wrap - 21600, wrap, true},
        {"across the boundary, interval over", wrap - 100, wrap + 21500, true},
        {"across the boundary, interval not over", wrap - 100, wrap + 21499, false},
        {"past the boundary, interval over", wrap + 5000, wrap + 5000 + 21600, true},
        {"past the boundary, one second short", wrap + 5000, wrap + 5000 + 21599, false},
        {"past the boundary, clock set back before it", wrap + 5000, wrap - 3000, false},
    };
    for (const Case& c : cases) {
        store->deleteAll();
        Prefs::setInt("lastPlayTime", stored(c.last));
        setNow(c.now);
        open("Menu");
        EXPECT_EQ(shown(), c.shown) << c.what;
        // Offering renews the stored time; hiding leaves it.
        EXPECT_EQ(Prefs::getInt("lastPlayTime"), stored(c.shown ? c.now : c.last)) << c.what;
        EXPECT_TRUE(logged("[info] Global System Time is: " + std::to_string(c.now))) << c.what;
        EXPECT_TRUE(logged(c.shown ? "[info] Wow, welcome back. You won something!"
                                   : "[info] No prize available. come back later!"))
            << c.what;
        log.clear();
    }
}

TEST_F(FreeCoinTest, TheFirstRunOffersThePrizeWhichATapCollectsAfterTheFirstSecond) {
    constexpr std::int64_t t = 900'000'000;
    setNow(t);
    Prefs::setInt("PlayerMoney", 5);
    open("MenuWorld");
    ASSERT_TRUE(shown());
    EXPECT_EQ(Prefs::getInt("lastPlayTime"), stored(t));
    EXPECT_TRUE(logged("[info] Initial Timestamp saved..."));
    EXPECT_EQ(captionOf("FreeCoinsButton"), "10 free coin every 6 hours!");

    runFor(0.5);
    tap("FreeCoinsButton");  // the collider is not armed yet
    runFor(1.2);
    EXPECT_EQ(money(), 5);
    EXPECT_EQ(sceneName(), "MenuWorld");

    tap("FreeCoinsButton");
    EXPECT_EQ(money(), 15);
    tap("FreeCoinsButton");
    EXPECT_EQ(money(), 15) << "collected once per scene";
    runFor(1.05);
    // Reloaded: the interval runs from the offer, so the button is gone and the label shows the coins.
    EXPECT_EQ(sceneName(), "MenuWorld");
    EXPECT_FALSE(shown());
    EXPECT_EQ(scene().find("PlayerMoneyText")->getComponent<TextLabel>()->text, "15");
}

TEST_F(FreeCoinTest, AnOfferNotTakenIsGoneWhenTheMenuIsReopenedAndThePrizeSaturates) {
    constexpr std::int64_t t = 1'200'000'000;
    Prefs::setInt("lastPlayTime", stored(t - 30000));
    setNow(t);
    open("Menu");
    ASSERT_TRUE(shown());
    setNow(t + 3600);
    open("Menuegypt");
    EXPECT_FALSE(shown());

    setNow(t + 21600);
    Prefs::setInt("PlayerMoney", INT_MAX - 3);
    open("Menu");
    runFor(1.05);
    tap("FreeCoinsButton");
    EXPECT_EQ(money(), INT_MAX);
}

}  // namespace
}  // namespace discup::test
