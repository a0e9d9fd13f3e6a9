// The free-coins button of the menus against a test clock: when it is offered, arming, the prize
// and the reload, and time stamps on both sides of the 32-bit boundary.
#include <climits>
#include <cstdint>
#include <string>

#include "platform/services/TimeStamps.h"
#include "screens/FreeCoinController.h"
#include "tests/screens/ScreenFixture.h"

namespace discup::test {
namespace {

// Unix time of a count of seconds since 1970-01-01 08:00 UTC.
constexpr std::int64_t unixOf(std::int64_t sinceBase) { return sinceBase + FreeCoinController::baseTime; }
// The stored form of a count since the base time (its low 32 bits, signed).
std::int32_t stored(std::int64_t sinceBase) { return stamps::storedForm(sinceBase); }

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
    constexpr std::int64_t y2027 = 1'798'761'600 - FreeCoinController::baseTime;
    constexpr std::int64_t y2040 = 2'208'988'800 - FreeCoinController::baseTime;
    constexpr std::int64_t year = 365 * 86400;
    // Shown renews the stored time at now, Hidden leaves it, Renewed (a stamp more than an interval
    // ahead: a clock that was wrong) renews it at now and hides the button.
    enum Outcome { Shown, Hidden, Renewed };
    struct Case {
        const char* what;
        std::int64_t last;  // stored "lastPlayTime", as a count since the base time
        std::int64_t now;
        Outcome outcome;
    };
    const Case cases[] = {
        {"exactly six hours", t0, t0 + 21600, Shown},
        {"one second short", t0, t0 + 21599, Hidden},
        {"clock set back by an interval", t0, t0 - 21600, Hidden},
        {"clock set back by more than an interval", t0, t0 - 21601, Renewed},
        {"a week later", t0, t0 + 7 * 86400, Shown},
        {"before the boundary, interval not over", wrap - 21000, wrap, Hidden},
        {"before the boundary, interval over", wrap - 21600, wrap, Shown},
        {"across the boundary, interval over", wrap - 100, wrap + 21500, Shown},
        {"across the boundary, interval not over", wrap - 100, wrap + 21499, Hidden},
        {"past the boundary, interval over", wrap + 5000, wrap + 5000 + 21600, Shown},
        {"past the boundary, one second short", wrap + 5000, wrap + 5000 + 21599, Hidden},
        {"past the boundary, clock set back before it", wrap + 5000, wrap - 3000, Hidden},
        {"a clock that read 2040, put right in 2027", y2040, y2027, Renewed},
        {"a stamp past the boundary, a day ahead of a clock before it", wrap + 43200, wrap - 43200, Renewed},
        {"past the boundary, a stamp ten years ahead", wrap + 10 * year, wrap + 5000, Renewed},
    };
    for (const Case& c : cases) {
        store->deleteAll();
        Prefs::setInt("lastPlayTime", stored(c.last));
        setNow(c.now);
        open("Menu");
        EXPECT_EQ(shown(), c.outcome == Shown) << c.what;
        EXPECT_EQ(Prefs::getInt("lastPlayTime"), stored(c.outcome == Hidden ? c.last : c.now)) << c.what;
        EXPECT_TRUE(logged("[info] Global System Time is: " + std::to_string(c.now))) << c.what;
        const char* line[] = {"[info] Wow, welcome back. You won something!",
                              "[info] No prize available. come back later!",
                              "[info] The stored prize time lies in the future; renewed at the present time."};
        EXPECT_TRUE(logged(line[c.outcome])) << c.what;
        log.clear();
    }
}

TEST_F(FreeCoinTest, AClockPutRightAfterRunningAheadOffersThePrizeOneIntervalAfterTheRenewal) {
    constexpr std::int64_t now = 1'900'000'000;
    Prefs::setInt("lastPlayTime", stored(now + 5 * 365 * 86400));
    setNow(now);
    open("Menu");
    EXPECT_FALSE(shown());
    setNow(now + 21599);
    open("Menu");
    EXPECT_FALSE(shown());
    setNow(now + 21600);
    open("Menu");
    EXPECT_TRUE(shown());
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
