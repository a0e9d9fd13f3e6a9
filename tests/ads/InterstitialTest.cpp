// Interstitials: the house network's pace, the direct adverts of the world menus and pause
// controllers, the package adverts, and completions that arrive after their screen went.
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "ads/Interstitials.h"
#include "match/GlobalGameManager.h"
#include "platform/services/Ads.h"
#include "platform/services/ServiceLoop.h"
#include "scenes/AdOverlays.h"
#include "screens/MenuThemes.h"
#include "tests/screens/ScreenFixture.h"
#include "ui/PauseManager.h"

namespace discup::test {
namespace {

class Interstitials : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Prefs::setInt("ads.mediationConsent", 1);
    }
    // A player past the network's first matches.
    void seasoned() { Prefs::setInt("ads.matchesPlayed", 5); }
    bool advertShown() { return scene().find("HouseAdvertClose") != nullptr; }
    // A seasoned player's league match ends, and the summary's restart is tapped: the package's
    // advert comes up over the new match.
    void restartFromTheSummary() {
        seasoned();
        Prefs::setInt("IsTournament", 0);
        open("Menu");  // the recorded consent starts the package
        open("GameLeagueegypt");
        runFor(0.2);
        scene().findWithTag("GameController")->getComponent<GlobalGameManager>()->manageGameFinishState();
        runFor(0.2);
        tap("RestartBtnSummary");
        frames(2);
    }
    void closeAdvert() {
        runFor(GameAdPresenter::kCloseAfter + 0.1);
        tap("HouseAdvertClose");
        runFor(0.1);
    }
};

TEST_F(Interstitials, TheHouseNetworkServesNoneInTheFirstTwoMatchesAndOneEveryThreeMinutes) {
    open("Menu");  // an empty scene would do; the presenter needs a camera
    AdMediation::initialize();
    for (int played : {0, 1, 2}) {
        Prefs::setInt("ads.matchesPlayed", played);
        EXPECT_FALSE(LocalAds::advertReady()) << played;
        AdMediation::showInterstitial();
        EXPECT_FALSE(advertShown()) << played;
    }
    // Every match scene that loads counts.
    Prefs::setInt("ads.matchesPlayed", 2);
    open("GameLeagueegypt");
    EXPECT_EQ(LocalAds::matchesPlayed(), 3);
    open("GameLeagueegypt");  // a restart is a new match
    EXPECT_EQ(LocalAds::matchesPlayed(), 4);
    EXPECT_TRUE(LocalAds::advertReady());

    open("Menu");
    AdMediation::showInterstitial();
    frames(1);
    EXPECT_TRUE(advertShown());
    EXPECT_FALSE(LocalAds::advertReady()) << "one at a time";
    closeAdvert();
    EXPECT_FALSE(advertShown());
    AdMediation::showInterstitial();
    frames(1);
    EXPECT_FALSE(advertShown()) << "never two in a row";
    open("Menuegypt");  // a screen without the main menu's demo, which starts after 30 s idle
    frames(static_cast<int>(179.0 - LocalAds::secondsSinceLastAdvert()), 1.0);
    EXPECT_FALSE(LocalAds::advertReady()) << LocalAds::secondsSinceLastAdvert();
    frames(2, 1.0);
    EXPECT_TRUE(LocalAds::advertReady()) << "three minutes of play after the last one";
}

TEST_F(Interstitials, AHouseAdvertNeverPromotesTheThemeThePlayerIsIn) {
    seasoned();
    const std::pair<const char*, const char*> themes[] = {
        {"MenuWorld", "Try the World Cup"},
        {"GameWorld", "Try the World Cup"},
        {"Menuegypt", "Win the Egypt League"},
        {"MenuMexico", "Penalty Shoot-out"},
        {"ConfigLeagueWorldCupTow", "Two Players, One Screen"},
        {"Shop", ""},  // of no theme: every card comes in turn
    };
    AdMediation::initialize();
    for (auto [scene, own] : themes) {
        open(scene);
        std::set<std::string> titles;
        for (int i = 0; i < 4; ++i) {  // a whole turn of the cards
            log.clear();
            AdMediation::showInterstitial();
            for (const std::string& line : log)
                if (line.starts_with("[info] House advert shown: ")) titles.insert(line.substr(27));
            closeAdvert();
            frames(181, 1.0);
        }
        EXPECT_EQ(titles.size(), *own ? 3u : 4u) << scene << ": every other card in turn";
        EXPECT_FALSE(titles.contains(own)) << scene;
    }
}

// The pace outlives the program: the last advert's time is kept, and a new run counts the time
// between by the clock, modulo 2^32 past 2038.
TEST_F(Interstitials, TheAdvertPaceIsKeptAcrossRuns) {
    constexpr std::int64_t kNow = 1'900'000'000;
    constexpr std::int64_t kPast2038 = (std::int64_t{1} << 31) + 60;
    struct Case {
        const char* what;
        std::int64_t now;
        std::optional<std::int64_t> stamp;  // seconds since 1970, stored in its int32 form
        bool ready;
        double since;  // seconds since the last advert, as the new run counts them
    } cases[] = {
        {"none ever shown", kNow, std::nullopt, true, std::numeric_limits<double>::infinity()},
        {"5 s before", kNow, kNow - 5, false, 5},
        {"3 min before", kNow, kNow - 180, true, 180},
        {"stored before 2038, read after it", kPast2038, kPast2038 - 200, true, 200},
        {"a minute ahead: waited for", kNow, kNow + 60, false, -60},
        {"a day ahead: a wrong clock, renewed now", kNow, kNow + 86'400, false, 0},
    };
    for (const Case& c : cases) {
        store->deleteAll();
        consentAnswered();
        seasoned();
        Clock::setSource([&c] { return c.now; });
        if (c.stamp)
            Prefs::setInt("ads.lastAdvertTime", static_cast<std::int32_t>(static_cast<std::uint32_t>(*c.stamp)));
        log.clear();
        nextRun("Menuegypt");
        EXPECT_EQ(LocalAds::advertReady(), c.ready) << c.what;
        EXPECT_EQ(LocalAds::secondsSinceLastAdvert(), c.since) << c.what;
        const bool renewed = c.since == 0;
        EXPECT_EQ(logged("[error] The last advert's time lies ahead of the clock; counted from now"), renewed)
            << c.what;
        if (renewed) {
            EXPECT_EQ(Prefs::getInt("ads.lastAdvertTime"), static_cast<std::int32_t>(c.now)) << c.what;
        }
    }

    // Two runs five seconds apart show one advert, not two.
    store->deleteAll();
    consentAnswered();
    seasoned();
    std::int64_t now = kNow;
    Clock::setSource([&now] { return now; });
    nextRun("Menuegypt");
    AdMediation::initialize();
    AdMediation::showInterstitial();
    ASSERT_TRUE(advertShown());
    EXPECT_EQ(Prefs::getInt("ads.lastAdvertTime"), static_cast<std::int32_t>(kNow));
    closeAdvert();
    now += 5;
    nextRun("Menuegypt");
    AdMediation::initialize();
    AdMediation::showInterstitial();
    frames(1);
    EXPECT_FALSE(advertShown());
    EXPECT_EQ(LocalAds::advertsShown(), 0);
}

TEST_F(Interstitials, ADirectAdvertThatExpiredIsNeverReportedAsShown) {
    seasoned();
    open("Menu");
    std::shared_ptr<InterstitialAd> ad;
    InterstitialAd::load("ca-app-pub-3940256099942544/1033173712", AdRequest{}.addKeyword("k"),
                         [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError>) { ad = std::move(a); });
    EXPECT_EQ(ad, nullptr) << "completions come at a later frame";
    runFor(0.5);
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(ad->canShowAd());
    // The package serves one first: the network's pace expires the loaded one.
    AdMediation::initialize();
    AdMediation::showInterstitial();
    closeAdvert();
    EXPECT_FALSE(ad->canShowAd());
    EXPECT_FALSE(ad->show());
    EXPECT_FALSE(advertShown());
}

TEST_F(Interstitials, AWorldMenuButtonTappedBeforeItsAdvertLoadedSaysSoAndStillActs) {
    seasoned();
    for (const char* menu : {"MenuWorld", "MenuWorldCupTow"}) {
        log.clear();
        openMenu(menu);  // the advert is asked for when the start-up lock opens
        EXPECT_TRUE(logged("[info] Loading the interstitial ad.")) << menu;
        const MenuTheme& t = menu == std::string("MenuWorld") ? kWorldTheme : kWorldCupTowTheme;
        tap(std::string(t.onePlayerButton));
        EXPECT_TRUE(logged("[error] Interstitial ad is not ready yet.")) << menu;
        runFor(1.1);
        EXPECT_EQ(sceneName(), t.configScene) << menu;
    }
}

TEST_F(Interstitials, ALoadedDirectAdvertIsShownAndTheMenuGoesOnAfterIt) {
    seasoned();
    openMenu("MenuWorld");
    runFor(0.5);
    ASSERT_TRUE(
        logged("[info] Interstitial ad loaded with response : { \"Response ID\": \"house-1\", "
               "\"Mediation Adapter Class Name\": \"HouseAdNetwork\" }"));
    tap("penaltyWorld");
    EXPECT_TRUE(logged("[info] Showing interstitial ad."));
    EXPECT_TRUE(advertShown());
    EXPECT_EQ(Prefs::getInt("IsPenalty"), 1) << "the keys are written in the frame of the tap";
    tap("HouseAdvertClose");  // too early: the close button works after 2 s
    runFor(1.5);
    EXPECT_TRUE(advertShown());
    EXPECT_EQ(sceneName(), "MenuWorld") << "the game waits behind the advert";
    closeAdvert();
    runFor(1.1);
    EXPECT_EQ(sceneName(), "ConfigWorld");
}

TEST_F(Interstitials, EgyptAndMexicoMenusAskThePackage) {
    seasoned();
    for (const char* button : {"gameMode_2leagueegypt", "TournamentLeagueMexico"}) {
        open("Menu");
        openMenu(button[0] == 'g' ? "Menuegypt" : "MenuMexico");
        log.clear();
        tap(button);
        EXPECT_TRUE(logged("[info] Ad mediation: show interstitial")) << button;
        EXPECT_TRUE(advertShown()) << button;
        closeAdvert();
        frames(181, 1.0);  // the next one after the network's pause
    }
}

TEST_F(Interstitials, ACompletionAfterItsScreenWasUnloadedDestroysTheOrphanedAdvert) {
    seasoned();
    Prefs::setInt("IsTournament", 0);
    open("GameWorld");  // PauseManagerWorld asks for its advert when created
    EXPECT_TRUE(logged("[info] Loading the interstitial ad."));
    open("Menuegypt");  // the match is gone before the advert arrives
    runFor(0.5);
    EXPECT_TRUE(logged("[info] Interstitial ad loaded after its screen closed; destroyed."));
    EXPECT_FALSE(
        logged("[info] Interstitial ad loaded with response : { \"Response ID\": \"house-1\", "
               "\"Mediation Adapter Class Name\": \"HouseAdNetwork\" }"));
}

TEST_F(Interstitials, LeavingAPausedWorldMatchForItsConfigurationShowsItsOwnAdvertOverTheNextScene) {
    seasoned();
    open("GameWorld");
    runFor(0.5);
    key(Key::P);
    tap("ConfigWorldBtn");
    EXPECT_TRUE(logged("[info] Showing interstitial ad."));
    frames(2);
    EXPECT_EQ(sceneName(), "ConfigWorld");
    EXPECT_TRUE(advertShown()) << "the advert follows into the next scene";
    key(Key::Escape);  // the game beneath hears no key while the advert is up
    key(Key::R);
    EXPECT_EQ(sceneName(), "ConfigWorld");
    closeAdvert();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(Interstitials, TheSummarysRestartShowsAnAdvertOverTheNewMatchThatHearsNoKeys) {
    restartFromTheSummary();
    ASSERT_TRUE(advertShown());
    key(Key::P);
    EXPECT_FALSE(logged("[info] Game is Paused..."));
    closeAdvert();
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the restarted match runs once the advert is closed";
}

TEST_F(Interstitials, AMatchThatWentToTheBackgroundBehindAnAdvertWaitsOnThePausePageAndResumesAtNormalSpeed) {
    restartFromTheSummary();
    ASSERT_TRUE(advertShown());
    Application::setInBackground(true);
    frames(1);
    Application::setInBackground(false);
    const PauseManager& pause = *scene().find("PauseController")->getComponent<PauseManager>();
    ASSERT_TRUE(pause.isPaused);

    closeAdvert();
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the pause page holds the match";
    const float clock = Time::timeSinceLevelLoad();
    runFor(0.5);
    EXPECT_EQ(Time::timeSinceLevelLoad(), clock);
    for (int round = 0; round < 2; ++round) {  // and so does every pause after it
        tap("ResumeBtn");
        EXPECT_FALSE(pause.isPaused) << round;
        EXPECT_EQ(Time::timeScale(), 1.0f) << round;
        runFor(0.5);
        EXPECT_GT(Time::timeSinceLevelLoad(), clock) << round;
        key(Key::P);
        EXPECT_EQ(Time::timeScale(), 0.0f) << round;
    }
}

}  // namespace
}  // namespace discup::test
