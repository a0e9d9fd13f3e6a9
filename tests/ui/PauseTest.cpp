/*
 * Drives a match's pause controller the way a player does, by clicks, keys and leaving the game,
 * and checks time scale, sound, pages, reloads and stored formations. A click or key press takes
 * two frames, one for the press and one for the release, because some controls answer to the one
 * and some to the other. Where an effect has no state to look at, such as a scene set up again or
 * an advert asked for, the tests read the log, and they clear it first when only later lines may
 * count.
 */
#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/services/Services.h"
#include "teams/DemoMatch.h"
#include "tests/support/MatchWorld.h"
#include "ui/IngameFormation.h"
#include "ui/PauseManager.h"

namespace discup::test {
namespace {

class Pause : public MatchWorld {
protected:
    void SetUp() override {
        MatchWorld::SetUp();
        // This id is static and outlives the scene; one left by an earlier test would make a
        // formation button store its choice for that side.
        IngameFormation::formationChangeRequestID = 0;
    }
    // Looked up anew on each call, because a restart replaces the scene and its objects; a
    // reference kept across a reload would dangle.
    PauseManager& pause() { return *object("PauseController").getComponent<PauseManager>(); }
    // A press over an object, released one frame later.
    void click(const std::string& name) {
        // Worked out once, before the press, so that the release lands on the same point even if
        // the press moves or hides the object.
        const glm::vec2 at = screenOf(position(name));
        frames(1, 1.0 / 60.0, [&] { InputState::get().mouseButton(0, true, at); });
        frames(1, 1.0 / 60.0, [&] { InputState::get().mouseButton(0, false, at); });
    }
    // Runs one frame in which the key changes. The key then stays as it is, so a test can look at
    // the game between press and release.
    void keyEdge(Key key, bool down) {
        frames(1, 1.0 / 60.0, [&] { InputState::get().key(key, down); });
    }
    // A key pressed in one frame and let go in the next.
    void pressKey(Key key) {
        keyEdge(key, true);
        keyEdge(key, false);
    }
    // Match scenes set up: each logs its shot clocks once (a tournament's drawn team has its own).
    int loads() const {
        // Counts from the last log.clear(), or from the start of the test without one. After a
        // clear, 1 means exactly one new match scene.
        return static_cast<int>(std::count_if(log.begin(), log.end(), [](const std::string& line) {
            // rfind with position 0 can match only at the start of the line, so this is a test for
            // the prefix.
            return line.rfind("[info] P1 shoot time: ", 0) == 0;
        }));
    }
};

TEST_F(Pause, EachMatchSceneCarriesItsThemesController) {
    struct Case {
        const char* scene;
        const char* className;
        // The two buttons whose names differ from theme to theme; the others checked below are
        // named alike in all four scenes.
        const char* leaves[2];
    } cases[] = {
        {"GameLeagueegypt", "PauseManagerEgypt", {"ConfigLeagueBtnegypt", "MenuBtnegypt"}},
        {"GameLeagueMexico", "PauseManagerMexico", {"ConfigLeagueBtnMexico", "MenuBtnMexico"}},
        {"GameLeagueWorldCupTow", "PauseManagerWorldCupTow", {"ConfigLeagueBtnWorldCupTow", "MenuBtnWorldCupTow"}},
        {"GameWorld", "PauseManagerWorld", {"ConfigWorldBtn", "MenuBtnWorld"}},
    };
    for (const Case& c : cases) {
        loadMatch(c.scene);
        EXPECT_EQ(std::string(pause().theme().className), c.className) << c.scene;
        EXPECT_FALSE(object("PausePage").activeSelf()) << c.scene;
        EXPECT_FALSE(object("FormationPanel").activeSelf()) << c.scene;
        // Several of these belong to pages that start hidden; object() finds inactive objects as
        // well, so no page has to be opened first.
        for (const char* name : {"PauseBtn", "ResumeBtn", "RestartBtn", "RestartBtnSummary", c.leaves[0], c.leaves[1],
                                 "BtnFormation-01", "BtnDone"}) {
            GameObject& b = object(name);
            EXPECT_NE(b.getComponent<BoxCollider>(), nullptr) << c.scene << " " << name;
            EXPECT_NE(b.getComponent<MeshRenderer>()->material.mainTexture.rfind("button-", 0), std::string::npos)
                << name;
            // An ASSERT, because front() on an empty list of children would be undefined; the
            // label is expected on the first child.
            ASSERT_FALSE(b.transform().children().empty()) << name;
            EXPECT_NE(b.transform().children().front()->gameObject().getComponent<TextLabel>(), nullptr) << name;
        }
    }
}

TEST_F(Pause, PauseFreezesClocksPhysicsAndSoundAndPlayGoesOnAfterwards) {
    loadMatch();
    runFor(2.0);
    GameObject& ball = *scene().findWithTag("ball");
    // The ball is set rolling so that its standing still during the pause means something.
    ball.getComponent<Rigidbody>()->setVelocity({4.0f, 0.0f, 0.0f});
    frames(1);
    click("PauseBtn");
    EXPECT_TRUE(pause().isPaused);
    EXPECT_EQ(pause().currentPage, Page::PAUSE);
    EXPECT_TRUE(object("PausePage").activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_TRUE(logged("[info] Game is Paused..."));
    const float clock = Time::timeSinceLevelLoad();
    const float bar = manager().p1TimeBarCurrentScale;
    const glm::vec3 at = ball.transform().position();
    const std::string time = text("TimeText");
    // runFor counts real seconds, so five of them go by while the game's own clock, the time bar
    // and the ball must not move at all.
    runFor(5.0);
    EXPECT_EQ(Time::timeSinceLevelLoad(), clock);
    EXPECT_EQ(manager().p1TimeBarCurrentScale, bar);
    EXPECT_EQ(ball.transform().position(), at);
    EXPECT_EQ(text("TimeText"), time);

    click("ResumeBtn");
    EXPECT_FALSE(pause().isPaused);
    EXPECT_FALSE(object("PausePage").activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    // Half a second later the ball has moved on without a new push, so the pause did not cost it
    // its velocity.
    runFor(0.5);
    EXPECT_GT(Time::timeSinceLevelLoad(), clock);
    EXPECT_NE(ball.transform().position(), at);
}

TEST_F(Pause, PTogglesOnItsPressAndTheBackKeyOnItsRelease) {
    loadMatch();
    keyEdge(Key::P, true);
    EXPECT_TRUE(pause().isPaused);
    keyEdge(Key::P, false);
    EXPECT_TRUE(pause().isPaused) << "releasing P does nothing";
    keyEdge(Key::Escape, true);
    EXPECT_TRUE(pause().isPaused) << "pressing the back key does nothing";
    keyEdge(Key::Escape, false);
    EXPECT_FALSE(pause().isPaused);
    // Neither key may reload the scene: the one load is the test's own.
    EXPECT_EQ(loads(), 1);
}

TEST_F(Pause, RestartReloadsTheMatchAtNormalSpeed) {
    struct Case {
        const char* how;
        std::function<void()> restart;
    } cases[] = {
        {"RestartBtn", [this] { click("RestartBtn"); }},
        {"R", [this] { pressKey(Key::R); }},
    };
    for (const Case& c : cases) {
        loadMatch();
        // Drops the line of the first load, so that loads() counts the restart alone.
        log.clear();
        // Restarting from a pause is the case that matters: the time scale is 0 here, and the new
        // match would stand still if the restart did not set it back to 1.
        pressKey(Key::P);
        c.restart();
        // One more frame, so that the load asked for has gone through before the checks.
        frames(1);
        EXPECT_EQ(loads(), 1) << c.how;
        EXPECT_EQ(Time::timeScale(), 1.0f) << c.how;
        EXPECT_FALSE(pause().isPaused) << c.how;
        // A clock near zero shows that this is a new match and not the old one resumed.
        EXPECT_LT(Time::timeSinceLevelLoad(), 0.1f) << c.how;
    }
}

TEST_F(Pause, GoingToTheBackgroundPausesTheMatchUntilThePlayerResumes) {
    loadMatch();
    runFor(1.5);
    Application::setInBackground(true);
    frames(1);
    EXPECT_TRUE(pause().isPaused);
    EXPECT_TRUE(object("PausePage").activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(countLogged("[info] Game is Paused..."), 1);
    // Another second of frames away from the screen must not pause again: a second pause would log
    // its line a second time.
    runFor(1.0);
    EXPECT_EQ(countLogged("[info] Game is Paused..."), 1) << "paused once, not every frame away";

    Application::setInBackground(false);
    runFor(1.0);
    EXPECT_TRUE(pause().isPaused) << "coming back shows the pause page; the player resumes";
    click("ResumeBtn");
    EXPECT_FALSE(pause().isPaused);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(Pause, UnpauseWithNothingSavedPlaysAtNormalSpeed) {
    loadMatch();
    // With no scale saved there is nothing to go back to, so ending the pause has to give 1 and
    // not leave the 0 it finds. The second half goes the other way: 0.5 is saved by the pause and
    // must come back as 0.5, not as 1.
    Time::setTimeScale(0.0f);  // as if something had stopped time without a pause
    pause().UnPauseGame();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Time::setTimeScale(0.5f);
    pause().PauseGame();
    pause().UnPauseGame();
    EXPECT_EQ(Time::timeScale(), 0.5f) << "a saved time scale is restored";
}

// The summary's restart button of a match that is not a tournament's shows the advert, whatever the
// store says by then: another copy of the game may have started a tournament meanwhile, and a
// damaged value is no tournament for the match either.
TEST_F(Pause, TheSummaryRestartFollowsTheMatchsOwnSetUpNotTheStore) {
    struct Case {
        const char* what;
        // storedBefore is in the store when the match is set up, storedAfter when the button is
        // pressed. The advert has to follow the first: with 0 then 1 it is shown, with 1 then 0 it
        // is not.
        int storedBefore, storedAfter;
        bool advert;
    } cases[] = {
        {"a tournament started in the store during the match", 0, 1, true},
        {"a damaged value", 7, 7, true},
        {"a tournament match whose store was reset meanwhile", 1, 0, false},
    };
    for (const Case& c : cases) {
        store->deleteAll();
        Prefs::setInt("IsTournament", c.storedBefore);
        loadMatch("GameWorld");
        Prefs::setInt("IsTournament", c.storedAfter);
        manager().manageGameFinishState();
        // Switched on by hand because the end of a tournament match hides this button, and the
        // third case needs to click it.
        object("RestartBtnSummary").setActive(true);
        log.clear();
        click("RestartBtnSummary");
        // No advert is loaded in this test, so the error line is the sign that one was asked for.
        EXPECT_EQ(logged("[error] Interstitial ad is not ready yet."), c.advert) << c.what;
    }
}

// An online match is the other player's too: restarting it here would load a match of this game
// alone while the link stays up. Neither R nor a restart button (there is none to see) does it.
TEST_F(Pause, AnOnlineMatchIsNotRestarted) {
    Prefs::setInt("GameMode", 0);  // the store's own match, which a reload would start
    // Starts from the stored settings and changes only what makes the match an online one. The
    // set-up is then moved to the match record for the next load to pick up, so it must not be
    // used afterwards.
    MatchSetup online = MatchSetup::fromStore(*Prefs::store(), "GameWorld");
    online.gameMode = 1;
    online.online = true;
    MatchRecord::handOver(std::move(online));
    loadMatch();
    EXPECT_EQ(SceneManager::activeScene()->find("RestartBtn"), nullptr);
    // R is tried twice, in play and again under the pause page, since both could lead to a
    // restart.
    pressKey(Key::R);
    pause().PauseGame();
    pressKey(Key::R);
    EXPECT_TRUE(logged("[info] An online match is not restarted: it plays on with the other player"));
    // Still only the first load; a reload would also have taken the store's GameMode 0 and lost
    // the online set-up.
    EXPECT_EQ(loads(), 1);
    EXPECT_TRUE(liveMatch().setup.online);
    EXPECT_TRUE(pause().isPaused) << "R leaves the pause page as it was";
    pause().UnPauseGame();
    manager().manageGameFinishState();
    EXPECT_FALSE(object("RestartBtnSummary").activeSelf());
}

// The menu's demo leaves for the menu on any key; R there must not start a match of the player's.
TEST_F(Pause, RInTheDemoLeavesForTheMenu) {
    // An empty scene is enough: the demo only needs somewhere to leave for.
    SceneManager::registerScene("Menu", [](Scene&) {});
    DemoMatch::begin();
    // Gives the demo's match time to load before the key is pressed.
    frames(2, 1.0 / 60.0);
    ASSERT_TRUE(DemoMatch::running());
    pressKey(Key::R);
    frames(2, 1.0 / 60.0);
    EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
    // The one load is the demo's own match; a restart by R would have made it two.
    EXPECT_EQ(loads(), 1);
}

TEST_F(Pause, SummaryRestartAndLeaveButtonsShowTheirClassesAdverts) {
    struct Case {
        const char* scene;
        int isTournament;
        const char* button;
        const char* advert;  // null: none
        const char* target;  // null: the same scene again
    } cases[] = {
        {"GameWorld", 0, "RestartBtnSummary", "[error] Interstitial ad is not ready yet.", nullptr},
        {"GameWorld", 1, "RestartBtnSummary", nullptr, nullptr},
        {"GameLeagueegypt", 0, "RestartBtnSummary", "[info] Ad mediation: show interstitial", nullptr},
        {"GameLeagueMexico", 0, "ConfigLeagueBtnMexico", "[info] Ad mediation: show interstitial",
         "ConfigLeagueMexico"},
        {"GameLeagueWorldCupTow", 0, "ConfigLeagueBtnWorldCupTow", "[error] Interstitial ad is not ready yet.",
         "ConfigLeagueWorldCupTow"},
        {"GameLeagueMexico", 0, "MenuBtnMexico", nullptr, "MenuMexico"},
    };
    // Empty scenes under the names the leave buttons ask for. Without them the load would fail
    // with an error and the match would stay up.
    for (const char* target : {"ConfigLeagueMexico", "ConfigLeagueWorldCupTow", "MenuMexico"})
        SceneManager::registerScene(target, [](Scene&) {});
    for (const Case& c : cases) {
        store->deleteAll();
        Prefs::setInt("IsTournament", c.isTournament);
        loadMatch(c.scene);
        const std::string at = std::string(c.scene) + " " + c.button;
        // The summary's button is reached through the end of the match, the others through the
        // pause page, so each kind needs its own way in.
        if (std::string(c.button) == "RestartBtnSummary") {
            manager().manageGameFinishState();
            object("RestartBtnSummary").setActive(true);  // a tournament hides it; the controller still serves it
        } else {
            pressKey(Key::P);
        }
        // Adverts and loads from setting up this case must not count for the click.
        log.clear();
        click(c.button);
        // A direct advert that did not load yet says so; one that did would log "Showing interstitial ad.".
        const bool advert = logged("[info] Ad mediation: show interstitial") ||
                            logged("[error] Interstitial ad is not ready yet.") ||
                            logged("[info] Showing interstitial ad.");
        // Any of the three lines counts as an advert, so a case without one proves that none was
        // asked for; the case's exact line is checked after that.
        EXPECT_EQ(advert, c.advert != nullptr) << at;
        if (c.advert) {
            EXPECT_TRUE(logged(c.advert)) << at;
        }
        EXPECT_TRUE(logged("[info] Unpause")) << at;
        EXPECT_EQ(Time::timeScale(), 1.0f) << at;
        EXPECT_EQ(SceneManager::activeSceneName(), c.target ? c.target : c.scene) << at;
        // Only match scenes log their shot clocks. The empty target scenes log nothing, so loads
        // are counted just where the same match scene is expected again.
        if (!c.target) {
            EXPECT_EQ(loads(), 1) << at;
        }
    }
}

TEST_F(Pause, ALeaveForASceneNotInThisBuildLogsAnErrorAndTheMatchPlaysOn) {
    loadMatch();
    pressKey(Key::P);
    // No scene of that name is registered here. The pause has to end even though the load fails,
    // or the player would be left in a frozen match.
    click("ConfigWorldBtn");
    EXPECT_TRUE(logged("[error] Scene 'ConfigWorld' couldn't be loaded because it does not exist in this build"));
    EXPECT_EQ(SceneManager::activeSceneName(), "GameWorld");
    EXPECT_FALSE(pause().isPaused);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(Pause, FormationPanelStoresOnlyTheSideThatAsked) {
    Prefs::setInt("GameMode", 1);
    // Stored ids count from 0 and the buttons from 1: side 1's 4 is BtnFormation-05, side 2's 1 is
    // BtnFormation-02.
    Prefs::setInt("PlayerFormation", 4);
    Prefs::setInt("Player2Formation", 1);
    loadMatch();
    click("P2-newFormationButton");
    frames(1);
    EXPECT_TRUE(object("FormationPanel").activeSelf());
    EXPECT_EQ(IngameFormation::formationChangeRequestID, 2);
    EXPECT_EQ(text("FormationRequestBy"), "(Player 2)");
    EXPECT_TRUE(logged("[info] player1FormationID: 4 | player2FormationID: 1"));
    GameObject& tick = object("FormationTick");
    EXPECT_TRUE(tick.getComponent<MeshRenderer>()->enabled());
    // The tick sits on the button of the stored formation, one unit lower in z than the button
    // itself.
    EXPECT_EQ(tick.transform().position(), position("BtnFormation-02") + glm::vec3(0, 0, -1))
        << "on side 2's formation";

    click("BtnFormation-03");
    // Button 03 stores id 2, and only under side 2's key, as the request id is still 2; side 1
    // keeps its 4.
    EXPECT_EQ(Prefs::getInt("Player2Formation"), 2);
    EXPECT_EQ(Prefs::getInt("PlayerFormation"), 4);
    EXPECT_TRUE(logged("[info] New formation setting has been saved for Player 2 | Formation ID: 2"));
    EXPECT_EQ(tick.transform().position(), position("BtnFormation-03") + glm::vec3(0, 0, -1));
    click("BtnDone");
    EXPECT_FALSE(object("FormationPanel").activeSelf());

    click("P1-newFormationButton");
    frames(1);
    EXPECT_EQ(text("FormationRequestBy"), "(Player 1)");
    // Opening the panel for side 1 moves the same tick to that side's stored formation, away from
    // side 2's last choice.
    EXPECT_EQ(tick.transform().position(), position("BtnFormation-05") + glm::vec3(0, 0, -1))
        << "on side 1's formation";

    // Neither side asked: the tick moves, nothing is stored.
    IngameFormation::formationChangeRequestID = 0;
    click("BtnFormation-01");
    EXPECT_EQ(tick.transform().position(), position("BtnFormation-01") + glm::vec3(0, 0, -1));
    EXPECT_EQ(Prefs::getInt("PlayerFormation"), 4);
    EXPECT_EQ(Prefs::getInt("Player2Formation"), 2);
}

TEST_F(Pause, APanelKeepsTapsOffTheDiscsBehindIt) {
    loadMatch();
    // The discs have to be in place first: their colliders are off while they slide in, and a
    // flick that failed for that reason would say nothing about the page.
    runFor(1.5);
    pressKey(Key::P);
    flick("PlayerUnit-5", {-2.0f, 0.0f});
    // A flick counts as a shot or as a pass, so the sum counts flicks whichever it was.
    EXPECT_EQ(liveMatch().playerShoots + liveMatch().playerPasses, 0) << "no flick through the pause page";
    pressKey(Key::Escape);
    // The same flick with the page closed must count, which shows that it was the page that held
    // back the first one.
    flick("PlayerUnit-5", {-2.0f, 0.0f});
    EXPECT_EQ(liveMatch().playerShoots + liveMatch().playerPasses, 1);
}

// After the final whistle the pause button and the back key still pause, and the pause page is
// then the one page in front: the end panel under it takes no tap until play resumes, and the
// page's shade covers the pause button.
TEST_F(Pause, ThePausePageOverTheEndPanelIsAPageOfItsOwn) {
    loadMatch();
    // A level score, so that the end panel offers extra time and has a button to try under the
    // pause page.
    liveMatch().playerGoals = liveMatch().opponentGoals = 1;
    liveMatch().gameIsFinished = true;
    manager().manageGameFinishState();
    frames(1);
    ASSERT_TRUE(object("BtnExtraTime").activeInHierarchy());
    click("PauseBtn");
    ASSERT_TRUE(pause().isPaused) << "the pause button lies above the end panel's shade";
    EXPECT_TRUE(object("PausePage").activeSelf());
    click("PauseBtn");
    EXPECT_TRUE(pause().isPaused) << "the pause page's shade covers the pause button";
    click("BtnExtraTime");
    EXPECT_FALSE(liveMatch().exrtatime) << "the end panel's buttons wait under the pause page";
    click("ResumeBtn");
    EXPECT_FALSE(pause().isPaused);
    EXPECT_FALSE(object("PausePage").activeSelf());
    // Resuming closes only the pause page; the end panel under it must still be up.
    EXPECT_TRUE(object("GameStatusPlane").activeSelf());

    pressKey(Key::Escape);
    EXPECT_TRUE(pause().isPaused) << "the back key too";
    click("ResumeBtn");
    // The same button that did nothing before now works, so it was the pause page in front that
    // kept the tap from it.
    click("BtnExtraTime");
    EXPECT_TRUE(liveMatch().exrtatime);
}

}  // namespace
}  // namespace discup::test
