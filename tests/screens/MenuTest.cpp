/*
 * Drives the main menu and the themed menus with simulated taps and stepped time, and checks when
 * buttons act, which mode keys they store and what the screens show. A timed check usually comes
 * in two parts: a run that ends just short of the expected moment and a short one that passes it.
 * The tap itself uses two frames of 1/60 s, so 0.9 s after a tap is really about 0.93 s, and the
 * margins have to leave room for that. Scene names, button names and expected values come mainly
 * from kMenuThemes, while kMenus is a separate list.
 */
#include <optional>
#include <string>
#include <vector>

#include "ads/DeploymentSettings.h"
#include "localization/GameMultiLang.h"
#include "platform/services/Services.h"
#include "screens/MenuThemes.h"
#include "tests/screens/ScreenFixture.h"

namespace discup::test {
namespace {

using MenuTest = ScreenTest;

const char* const kMenus[] = {"Menu", "Menuegypt", "MenuMexico", "MenuWorldCupTow", "MenuWorld"};
// The order is shared with Case::keys below: column i of a row is checked against key i, so a key
// added or moved here means changing each row too.
const char* const kModeKeys[] = {"GameMode",       "PlayMode",  "SoccerType",  "IsTournament",
                                 "TournamentType", "IsPenalty", "PenaltyMode", "PenaltyModeLeague"};
// Written to the eight keys before a press, so it must differ from every value a button can store.
// An absent key reads as 0, which could not be told from a button that stored 0.
constexpr int kUntouched = 99;

TEST_F(MenuTest, EveryMenuIgnoresTapsInItsFirstSecondAndQuitsFromBothQuitButtons) {
    for (const char* menu : kMenus) {
        for (const char* quit : {"Btn-03", "GoBack"}) {
            Application::resetQuit();
            open(menu);
            runFor(0.3);
            tap(quit);
            // The tap came at 0.3 s. Had it been kept and acted on later, the 1 s wait would end
            // inside these 1.5 s, so silence here means it was dropped.
            runFor(1.5);
            EXPECT_FALSE(Application::quitRequested()) << menu << " " << quit << " reacted in its first second";
            tap(quit);
            runFor(0.9);
            EXPECT_FALSE(Application::quitRequested()) << menu << " " << quit << " quit before 1 s";
            runFor(0.15);
            EXPECT_TRUE(Application::quitRequested()) << menu << " " << quit;
        }
    }
}

TEST_F(MenuTest, ASecondTapWithinOneSecondIsIgnoredWhicheverButtonItHits) {
    const std::size_t before = WebPage::opened().size();
    auto openedSince = [&] {
        return std::vector<std::string>(WebPage::opened().begin() + static_cast<std::ptrdiff_t>(before),
                                        WebPage::opened().end());
    };
    openMenu("MenuWorld");
    tap("PrivacyPolicy");
    runFor(0.5);
    tap("RateUs");
    runFor(0.45);
    EXPECT_TRUE(openedSince().empty());  // the page opens only after its 1 s wait
    runFor(0.1);
    EXPECT_EQ(openedSince(), std::vector<std::string>{std::string(deploymentSettings().privacyPolicyPage)});
    runFor(1.0);
    EXPECT_EQ(openedSince().size(), 1u);  // the second tap was dropped, not queued

    // The page left the menu on screen; it reacts again 1 s after the press.
    tap("moreApps");
    tap("RateUs");
    runFor(1.1);
    tap("RateUs");
    runFor(1.1);
    EXPECT_EQ(openedSince(), (std::vector<std::string>{std::string(deploymentSettings().privacyPolicyPage),
                                                       std::string(deploymentSettings().developerPage),
                                                       std::string(deploymentSettings().storePage)}));
}

TEST_F(MenuTest, BackButtonsActAfterHalfASecondOtherButtonsAfterOne) {
    for (const MenuTheme& t : kMenuThemes) {
        openMenu(std::string(t.menuScene));
        tap(std::string(t.backToMainButton));
        // With the tap's two frames this is about 0.43 s, still under the half second; the next
        // 0.15 s brings it to about 0.58 s.
        runFor(0.4);
        EXPECT_EQ(sceneName(), t.menuScene);
        runFor(0.15);
        EXPECT_EQ(sceneName(), "Menu") << t.backToMainButton;

        openMenu(std::string(t.menuScene));
        tap(std::string(t.teamsButtons[0]));
        runFor(0.9);
        EXPECT_EQ(sceneName(), t.menuScene);
        runFor(0.15);
        EXPECT_EQ(sceneName(), t.teamsScene) << t.teamsButtons[0];
    }
    openMenu("Menu");
    tap("MexicoLeague");
    runFor(0.9);
    EXPECT_EQ(sceneName(), "Menu");
    runFor(0.15);
    EXPECT_EQ(sceneName(), "MenuMexico");
}

// The keys each mode button writes, on every themed menu and the main menu. A key the button must
// not write keeps the value it had before.
TEST_F(MenuTest, ModeButtonsWriteTheirKeys) {
    struct Case {
        std::string menu, button, scene;
        std::optional<int> keys[8];  // in the order of kModeKeys; empty: not written
    };
    std::vector<Case> cases;
    for (const MenuTheme& t : kMenuThemes) {
        const int s = t.soccerType;
        // A negative tournamentType means the tournament button leaves TournamentType alone: -1
        // gives an empty k, and the check then expects 99.
        const std::optional<int> k = t.tournamentType >= 0 ? std::optional<int>(t.tournamentType) : std::nullopt;
        const std::string menu(t.menuScene), config(t.configScene);
        cases.push_back({"Menu", std::string(t.themeButton), menu, {0, 0, s, 0, {}, 0, {}, 4}});
        cases.push_back({menu, std::string(t.themeButton), menu, {0, 0, s, 0, {}, 0, {}, 4}});
        cases.push_back({menu, std::string(t.onePlayerButton), config, {0, 0, s, 0, {}, 0, {}, 4}});
        cases.push_back({menu, std::string(t.twoPlayerButton), config, {1, 0, s, 0, {}, 0, {}, 4}});
        cases.push_back(
            {menu, std::string(t.penaltyButton), config, {0, 4, {}, 0, {}, 1, t.penaltyMode, t.penaltyModeLeague}});
        cases.push_back({menu, std::string(t.tournamentButton), config, {0, {}, s, t.isTournament, k, 0, {}, 4}});
        for (std::string_view teams : t.teamsButtons)
            if (!teams.empty())
                cases.push_back({menu, std::string(teams), std::string(t.teamsScene), {0, {}, {}, 0, {}, 0, {}, 4}});
    }
    // The values each theme must write, spelled out once as the players' data relies on them.
    EXPECT_EQ(kMenuThemes[3].penaltyMode, 0);
    EXPECT_EQ(kMenuThemes[0].penaltyModeLeague, 1);

    for (const Case& c : cases) {
        for (const char* key : kModeKeys) Prefs::setInt(key, kUntouched);
        openMenu(c.menu);
        tap(c.button);
        // Checked before any more time passes: the keys are stored at the press, while the scene
        // changes about 1 s later.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(Prefs::getInt(kModeKeys[i]), c.keys[i].value_or(kUntouched))
                << c.menu << " / " << c.button << ": " << kModeKeys[i];
        runFor(1.05);
        // A target scene that is not in the build counts as reached when the log names it, so the
        // key checks can cover such themes too.
        EXPECT_TRUE(sceneName() == c.scene || logged("[error] Scene '" + c.scene +
                                                     "' couldn't be loaded because it does not exist in this build"))
            << c.menu << " / " << c.button << " went to " << sceneName();
    }
}

// The penalty press leaves IsPenalty 1, PlayMode 4 and PenaltyMode 1 in the store. The one-player
// press writes no PenaltyMode, so that 1 survives, while PlayMode and IsPenalty return to 0.
TEST_F(MenuTest, OnePlayerAfterAPenaltyKeepsPenaltyModeButResetsTheOthers) {
    openMenu("Menuegypt");
    tap("penaltyLeagueegypt");
    runFor(1.1);
    openMenu("Menuegypt");
    tap("gameMode_1leagueegypt");
    EXPECT_EQ(Prefs::getInt("PenaltyMode"), 1);
    EXPECT_EQ(Prefs::getInt("PenaltyModeLeague"), 4);
    EXPECT_EQ(Prefs::getInt("PlayMode"), 0);
    EXPECT_EQ(Prefs::getInt("IsPenalty"), 0);
}

// Where online play is not (a browser), the button stays and says why instead of opening the scene.
TEST_F(MenuTest, TheOnlineButtonOpensTheOnlineSceneOrSaysWhyNot) {
    // The override outlives the test unless it is cleared, and the destructor clears it on each
    // way out of the body.
    struct Forced {
        ~Forced() { Application::forceOnlinePlayAvailable(std::nullopt); }
    } forced;
    Application::forceOnlinePlayAvailable(false);
    openMenu("Menu");
    tap("Btn-Online");
    runFor(1.1);
    EXPECT_EQ(sceneName(), "Menu");
    const std::string notice = scene().find("OnlineNotice")->getComponent<TextLabel>()->text;
    EXPECT_EQ(notice, GameMultiLang::GetTraduction("online.needsInstalledGame"));
    EXPECT_NE(notice, "online.needsInstalledGame");  // a text, not the key of a missing one

    // Switched while the same menu stays open, so the button has to ask at the press and not rely
    // on what held when the scene was loaded.
    Application::forceOnlinePlayAvailable(true);
    runFor(1.1);
    tap("Btn-Online");
    runFor(1.1);
    EXPECT_EQ(sceneName(), "Online");
}

TEST_F(MenuTest, MenusShowTheStoredWinsAndCoins) {
    open("Menu");
    EXPECT_EQ(scene().find("PlayerWinsText")->getComponent<TextLabel>()->text, "0");
    EXPECT_EQ(scene().find("PlayerMoneyText")->getComponent<TextLabel>()->text, "0");
    Prefs::setInt("PlayerWins", 12);
    // The largest int, to show that the balance is printed in full with no rounding or shortening.
    Prefs::setInt("PlayerMoney", 2147483647);
    for (const char* menu : kMenus) {
        open(menu);
        EXPECT_EQ(scene().find("PlayerWinsText")->getComponent<TextLabel>()->text, "12") << menu;
        EXPECT_EQ(scene().find("PlayerMoneyText")->getComponent<TextLabel>()->text, "2147483647") << menu;
    }
}

TEST_F(MenuTest, EveryMenuButtonHasAColliderAFaceAndACaption) {
    for (const char* menu : kMenus) {
        Prefs::deleteKey("lastPlayTime");  // a first run: the free-coins button is offered
        open(menu);
        std::vector<std::string> names = {"Btn-01", "Btn-03",   "GoBack",         "PrivacyPolicy",
                                          "RateUs", "moreApps", "FreeCoinsButton"};
        for (const MenuTheme& t : kMenuThemes) {
            if (std::string(menu) == "Menu") names.emplace_back(t.themeButton);
            if (t.menuScene != menu) continue;
            for (std::string_view n : {t.themeButton, t.onePlayerButton, t.twoPlayerButton, t.penaltyButton,
                                       t.tournamentButton, t.backToThemeButton, t.backToMainButton})
                names.emplace_back(n);
            for (std::string_view n : t.teamsButtons)
                if (!n.empty()) names.emplace_back(n);
        }
        for (const std::string& n : names) {
            // find passes over inactive objects, so a button that exists but is switched off fails
            // here as well.
            GameObject* b = scene().find(n);
            ASSERT_NE(b, nullptr) << menu << ": " << n;
            EXPECT_NE(b->getComponent<BoxCollider>(), nullptr) << n;
            ASSERT_NE(b->getComponent<MeshRenderer>(), nullptr) << n;
            // rfind with position 0 can match only at the very start, so this asks whether the
            // texture name begins with "button-".
            EXPECT_EQ(b->getComponent<MeshRenderer>()->material.mainTexture.rfind("button-", 0), 0u) << n;
            EXPECT_NE(captionOf(n), "<none>") << n;
        }
    }
}

}  // namespace
}  // namespace discup::test
