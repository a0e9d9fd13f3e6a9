/*
 * Drives the match set-up screens through taps, keys and simulated time, then checks what the
 * screen shows, what the preferences hold and which scene comes next. Tests usually write
 * preferences first, open a scene by name, act on named objects and let time run, because a press
 * locks further taps for a moment and a button's scene change comes about half a second later. The
 * preference store is shared by the cases within a test, so loops whose rows set different keys
 * empty it first. The last two tests leave the set-up screen for the pitch of a match and the
 * teams gallery.
 */
#include <functional>
#include <set>
#include <string>

#include "screens/ConfigController.h"
#include "tests/screens/ScreenFixture.h"

namespace discup::test {
namespace {

class ConfigTest : public ScreenTest {
public:
    // Looked up anew on each call, because open() replaces the scene and a reference kept from an
    // earlier one would no longer belong to the current screen.
    ConfigController& config() { return *scene().find("ConfigController")->getComponent<ConfigController>(); }
    std::string text(const std::string& name) {
        // The search includes inactive objects, so a label can be read even while its selector is
        // hidden.
        return scene().findIncludingInactive(name)->getComponent<TextLabel>()->text;
    }
    std::string texture(const std::string& name) {
        return scene().findIncludingInactive(name)->getComponent<MeshRenderer>()->material.mainTexture;
    }
    // Asks about the whole hierarchy, so an object under a hidden parent counts as hidden too. The
    // name must exist in the scene, as the pointer is used unchecked.
    bool shown(const std::string& name) { return scene().findIncludingInactive(name)->activeInHierarchy(); }
    // A tap, then long enough for the press animation to reopen the lock.
    void press(const std::string& name) {
        tap(name);
        runFor(0.25);
    }
};

TEST_F(ConfigTest, SelectorsWrapAroundAtBothEnds) {
    struct Case {
        const char* left;
        const char* right;
        // Takes the controller as a parameter because the table is built before any scene is open.
        std::function<int(ConfigController&)> counter;
        int last;
        std::function<std::string(ConfigTest&)> shows;  // what the screen shows for the choice
        const char* atZero;
        const char* atLast;
    } cases[] = {
        {"p1-TBL", "p1-TBR", [](ConfigController& c) { return c.p1TeamCounter; }, 51,
         [](ConfigTest& t) { return t.texture("p1Team"); }, "flag-0", "flag-51"},
        {"p2-TBL", "p2-TBR", [](ConfigController& c) { return c.p2TeamCounter; }, 51,
         [](ConfigTest& t) { return t.texture("p2Team"); }, "flag-0", "flag-51"},
        {"p1-FBL", "p1-FBR", [](ConfigController& c) { return c.p1FormationCounter; }, 4,
         [](ConfigTest& t) { return t.text("p1FormationLabel"); }, "1-2-2", "1-1-1-1-1"},
        {"p2-FBL", "p2-FBR", [](ConfigController& c) { return c.p2FormationCounter; }, 4,
         [](ConfigTest& t) { return t.text("p2FormationLabel"); }, "1-2-2", "1-1-1-1-1"},
        {"durationBtnLeft", "durationBtnRight", [](ConfigController& c) { return c.timeCounter; }, 2,
         [](ConfigTest& t) { return t.text("gameTimeLabel"); }, "3 min", "8 min"},
        {"Field-TBL", "Field-TBR", [](ConfigController& c) { return c.selectedFieldIndex; }, 3,
         [](ConfigTest& t) { return t.texture("fieldIcon"); }, "pitch-0", "pitch-3"},
    };
    for (const Case& c : cases) {
        // A fresh screen per row puts the counters back to 0. For the teams the path is then 0,
        // left to 51, right to 0, right to 1; the last press shows that right really steps on and
        // does not merely reset to 0.
        open("ConfigWorld");
        EXPECT_EQ(c.shows(*this), c.atZero) << c.left;
        press(c.left);
        EXPECT_EQ(c.counter(config()), c.last) << c.left;
        EXPECT_EQ(c.shows(*this), c.atLast) << c.left;
        press(c.right);
        EXPECT_EQ(c.counter(config()), 0) << c.right;
        EXPECT_EQ(c.shows(*this), c.atZero) << c.right;
        press(c.right);
        EXPECT_EQ(c.counter(config()), 1) << c.right;
    }
}

TEST_F(ConfigTest, RatingBarsAndLocksFollowTheChosenTeam) {
    open("ConfigLeagueMexico");
    auto bars = [&](const char* side) {
        const std::string s(side);
        // A bar's x scale is the team's rating divided by ten, so a rating of 10 gives the full
        // length 1.0.
        return glm::vec3(scene().find(s + "PowerBar")->transform().localScale().x,
                         scene().find(s + "TimeBar")->transform().localScale().x,
                         scene().find(s + "AimBar")->transform().localScale().x);
    };
    EXPECT_EQ(bars("p1"), glm::vec3(1.0f, 0.9f, 0.8f));  // team 0: 10, 9, 8
    press("p1-TBL");
    EXPECT_EQ(bars("p1"), glm::vec3(0.7f, 0.9f, 0.7f));  // team 51: 7, 9, 7
    // Side 2 still shows team 0, so changing side 1's team leaves the other side's bars alone.
    EXPECT_EQ(bars("p2"), glm::vec3(1.0f, 0.9f, 0.8f));
    // State 1 in the log goes with a hidden lock marker: team 51 is open to choose.
    EXPECT_TRUE(logged("[info] p1TeamLock (51) state is: 1"));
    EXPECT_FALSE(shown("p1TeamLock"));
    runFor(0.2);
    EXPECT_TRUE(config().canTap);  // the flag's own press animation reopened the lock too

    // An active lock marker disables start and dims it.
    auto* start = scene().find("Btn-Start");
    EXPECT_TRUE(start->getComponent<BoxCollider>()->enabled());
    // The marker is switched on by hand, and one frame must then run before the start button
    // reflects it.
    scene().findIncludingInactive("p2FormationLock")->setActive(true);
    frames(1);
    EXPECT_FALSE(start->getComponent<BoxCollider>()->enabled());
    EXPECT_EQ(start->getComponent<MeshRenderer>()->material.color.a, 0.3f);
}

// Penalties drop the formation and length selectors, while tournaments drop side 2's selectors and
// the length. Each row shows exactly one of the two back buttons.
TEST_F(ConfigTest, SelectorsAndBackButtonsByMode) {
    struct Case {
        int isPenalty, isTournament;
        bool formations, p2Team, time, backMenu, backTeams;
    } cases[] = {
        {0, 0, true, true, true, false, true},
        {1, 0, false, true, false, true, false},
        {0, 1, true, false, false, true, false},
        {0, 2, true, false, false, true, false},
    };
    for (const Case& c : cases) {
        // Both keys are written for every row, so no row inherits a mode from the one before.
        Prefs::setInt("IsPenalty", c.isPenalty);
        Prefs::setInt("IsTournament", c.isTournament);
        open("ConfigLeagueegypt");
        const std::string what =
            "penalty " + std::to_string(c.isPenalty) + " tournament " + std::to_string(c.isTournament);
        EXPECT_EQ(shown("p1FormationSel"), c.formations) << what;
        // Side 2's formation needs both conditions: in a tournament formations are on, yet this
        // one is hidden because there is no side-2 team to choose.
        EXPECT_EQ(shown("p2FormationSel"), c.formations && c.p2Team) << what;
        EXPECT_EQ(shown("p2TeamSel"), c.p2Team) << what;
        EXPECT_EQ(shown("timeSel"), c.time) << what;
        EXPECT_EQ(shown("GoBack2Menuegypt"), c.backMenu) << what;
        EXPECT_EQ(shown("Btn3Backegypt"), c.backTeams) << what;
    }
}

// Only the level key that belongs to the chosen tournament counts. With IsTournament 1 that is the
// WorldCup key whatever the type; with 2 the type 0, 1 or 2 picks One, Tow or Tree, and type 5
// matches none. A level of 0 means nothing is under way.
TEST_F(ConfigTest, ATournamentUnderWayGoesStraightToItsBracket) {
    struct Case {
        int isTournament, tournamentType;
        const char* levelKey;
        int level;
        const char* expected;  // the config scene itself when there is no redirect
    } cases[] = {
        {1, 0, "torunamentLevel_WorldCup", 1, "TournamentWorld"},
        {1, 0, "torunamentLevel_WorldCup", 0, "ConfigWorld"},
        {1, 2, "torunamentLevel_LeagueTree", 2, "ConfigWorld"},
        {2, 0, "torunamentLevel_LeagueOne", 2, "TournamentLeagueegypt"},
        {2, 1, "torunamentLevel_LeagueTow", 3, "TournamentLeagueMexico"},
        {2, 2, "torunamentLevel_LeagueTree", 1, "TournamentLeagueWorldCupTow"},
        {2, 1, "torunamentLevel_LeagueOne", 1, "ConfigWorld"},
        {2, 5, "torunamentLevel_LeagueOne", 1, "ConfigWorld"},
        {0, 0, "torunamentLevel_WorldCup", 1, "ConfigWorld"},
    };
    for (const Case& c : cases) {
        // Rows write different level keys, so a leftover would redirect a later row: LeagueTow = 3
        // from the fifth row would send the seventh, also type 1, to its bracket.
        store->deleteAll();
        Prefs::setInt("IsTournament", c.isTournament);
        Prefs::setInt("TournamentType", c.tournamentType);
        Prefs::setInt(c.levelKey, c.level);
        open("ConfigWorld");
        EXPECT_EQ(sceneName(), c.expected) << c.isTournament << "/" << c.tournamentType << " " << c.levelKey;
    }
}

TEST_F(ConfigTest, StartStoresEveryChoiceAndLoadsItsScene) {
    Prefs::setInt("SoccerType", 2);
    open("ConfigLeagueMexico");
    // From zero, two steps right give team 2 and one gives formation 1, while left wraps side 2 to
    // team 51 and formation 4 and the pitch to 3. The length moves to 1.
    for (const char* b : {"p1-TBR", "p1-TBR", "p1-FBR", "p2-TBL", "p2-FBL", "durationBtnRight", "Field-TBL"}) press(b);
    tap("Btn-Start");
    // Checked before any more time runs: the choices must be stored by the tap itself, ahead of
    // the delayed scene load. Side 2's choices go under both the Player2 and the Opponent keys.
    EXPECT_EQ(Prefs::getInt("PlayerFlag"), 2);
    EXPECT_EQ(Prefs::getInt("PlayerFormation"), 1);
    EXPECT_EQ(Prefs::getInt("Player2Flag"), 51);
    EXPECT_EQ(Prefs::getInt("OpponentFlag"), 51);
    EXPECT_EQ(Prefs::getInt("Player2Formation"), 4);
    EXPECT_EQ(Prefs::getInt("OpponentFormation"), 4);
    EXPECT_EQ(Prefs::getInt("GameTime"), 1);
    EXPECT_EQ(Prefs::getInt("GameField"), 3);
    // Together with the next wait this brackets the delay: still here after 0.4 s, gone by 0.55 s.
    runFor(0.4);
    EXPECT_EQ(sceneName(), "ConfigLeagueMexico");
    runFor(0.15);
    EXPECT_EQ(sceneName(), "GameLeagueMexico");

    // In a tournament the side-2 and length selectors stay hidden, so their zeros are stored.
    Prefs::setInt("IsTournament", 1);
    // The store still holds the first start's values, such as Player2Flag 51 and GameTime 1, so
    // the zeros below prove they are overwritten. The screen does not resume stored teams either:
    // one step right gives 1, not 3.
    open("ConfigWorld");
    press("p1-TBR");
    tap("Btn-Start");
    for (const char* k : {"Player2Flag", "Player2Formation", "OpponentFlag", "OpponentFormation", "GameTime"})
        EXPECT_EQ(Prefs::getInt(k), 0) << k;
    EXPECT_EQ(Prefs::getInt("PlayerFlag"), 1);
    runFor(0.6);
    // SoccerType is still 2, but the tournament takes precedence over it.
    EXPECT_EQ(sceneName(), "TournamentWorld");
}

// A missing level and the out-of-range 9 both open at Normal, which is 1, so one step right stores
// 2. From Hard, 2, the step wraps to Easy, 0.
TEST_F(ConfigTest, ComputerLevelOpensAtTheStoredOneWrapsAndIsStoredOnStart) {
    struct Case {
        int stored;  // -1: no key
        const char* shows;
        const char* afterRight;
        int storedAfter;
    } cases[] = {{-1, "Normal", "Hard", 2}, {0, "Easy", "Normal", 1}, {2, "Hard", "Easy", 0}, {9, "Normal", "Hard", 2}};
    for (const Case& c : cases) {
        store->deleteAll();
        Prefs::setInt("SoccerType", 4);
        if (c.stored >= 0) Prefs::setInt("CpuLevel", c.stored);
        open("ConfigWorld");
        EXPECT_TRUE(shown("levelSel"));
        EXPECT_EQ(text("cpuLevelLabel"), c.shows) << "stored " << c.stored;
        press("CpuLevelBtnRight");
        EXPECT_EQ(text("cpuLevelLabel"), c.afterRight) << "stored " << c.stored;
        tap("Btn-Start");
        // The default of -1 tells a missing key apart from a stored 0, which is Easy.
        EXPECT_EQ(Prefs::getInt("CpuLevel", -1), c.storedAfter) << "stored " << c.stored;
    }
    store->deleteAll();
    Prefs::setInt("GameMode", 1);
    open("ConfigWorld");
    EXPECT_FALSE(shown("levelSel")) << "no computer in a two-player match";
    tap("Btn-Start");
    EXPECT_FALSE(Prefs::hasKey("CpuLevel"));
}

// The rows fix the precedence. IsTournament 2 goes by TournamentType alone, and 1 leads to
// TournamentWorld whatever the rest says. Without a tournament, PlayMode 4 looks at PenaltyMode
// and then the penalty league, and PlayMode 0 goes by SoccerType. An unknown value gives an empty
// name with no fallback: type 3 yields nothing even though SoccerType 4 alone would mean
// GameWorld.
TEST_F(ConfigTest, StartSceneForEveryModeRow) {
    struct Case {
        int isTournament, tournamentType, playMode, soccerType, penaltyMode, penaltyLeague;
        const char* expected;  // "" = nothing is loaded
    } cases[] = {
        {2, 0, 0, 0, 0, 0, "TournamentLeagueegypt"},
        {2, 1, 4, 0, 0, 0, "TournamentLeagueMexico"},
        {2, 2, 0, 0, 0, 0, "TournamentLeagueWorldCupTow"},
        {2, 3, 0, 4, 0, 0, ""},
        {1, 2, 4, 1, 1, 1, "TournamentWorld"},
        {0, 0, 0, 1, 0, 0, "GameLeagueegypt"},
        {0, 0, 0, 2, 0, 0, "GameLeagueMexico"},
        {0, 0, 0, 3, 0, 0, "GameLeagueWorldCupTow"},
        {0, 0, 0, 4, 0, 0, "GameWorld"},
        {0, 0, 0, 0, 0, 0, ""},
        {0, 0, 4, 0, 1, 1, "PenaltyLeagueegypt"},
        {0, 0, 4, 0, 1, 2, "PenaltyLeagueMexico"},
        {0, 0, 4, 0, 1, 3, "PenaltyLeagueWorldCupTow"},
        {0, 0, 4, 0, 1, 4, ""},
        {0, 0, 4, 4, 0, 4, "PenaltyWorld"},
        {0, 0, 4, 0, 2, 1, "GameWorld"},
    };
    for (const Case& c : cases) {
        store->deleteAll();
        Prefs::setInt("IsTournament", c.isTournament);
        Prefs::setInt("TournamentType", c.tournamentType);
        Prefs::setInt("PlayMode", c.playMode);
        Prefs::setInt("SoccerType", c.soccerType);
        Prefs::setInt("PenaltyMode", c.penaltyMode);
        Prefs::setInt("PenaltyModeLeague", c.penaltyLeague);
        open("ConfigWorld");
        // Asks the controller for the name directly, so no row has to wait for a scene to load.
        EXPECT_EQ(config().startScene(), c.expected)
            << c.isTournament << " " << c.tournamentType << " " << c.playMode << " " << c.soccerType << " "
            << c.penaltyMode << " " << c.penaltyLeague;
    }
    // A start that leads nowhere keeps the screen, which takes taps again.
    store->deleteAll();
    // With an empty store every mode is 0, the table's row that yields no scene.
    open("ConfigWorld");
    tap("Btn-Start");
    runFor(1.0);
    EXPECT_EQ(sceneName(), "ConfigWorld");
    EXPECT_TRUE(config().canTap);
}

TEST_F(ConfigTest, BackButtonsAfterHalfASecondAndTheBackKeyAtOnce) {
    open("ConfigLeagueWorldCupTow");
    tap("Btn3BackWorldCupTow");
    runFor(0.4);
    EXPECT_EQ(sceneName(), "ConfigLeagueWorldCupTow");
    runFor(0.15);
    EXPECT_EQ(sceneName(), "LeagueTeamsWorldCupTow");

    open("ConfigLeagueWorldCupTow");
    tap("p1-TBR");  // a press animation is running
    // The key works despite the tap lock, and the scene has changed by the time key() returns,
    // with no half-second wait.
    key(Key::Escape);
    EXPECT_EQ(sceneName(), "Menu");
}

TEST_F(ConfigTest, TournamentMatchesArePlayedOnARandomPitch) {
    std::set<std::string> tournament, regular;
    for (int seed = 1; seed <= 20; ++seed) {
        // Fixed seeds make the draws repeatable. Twenty of them must give at least two different
        // tournament pitches, while regular matches must show the stored pitch 2 under every seed.
        Random::seed(static_cast<std::uint64_t>(seed));
        Prefs::setInt("GameField", 2);
        Prefs::setInt("IsTournament", 1);
        open("GameWorld");
        tournament.insert(scene().find("SoccerField")->getComponent<MeshRenderer>()->material.mainTexture);
        Prefs::setInt("IsTournament", 0);
        open("GameWorld");
        regular.insert(scene().find("SoccerField")->getComponent<MeshRenderer>()->material.mainTexture);
    }
    EXPECT_GT(tournament.size(), 1u);
    EXPECT_EQ(regular, std::set<std::string>{"pitch-2"});
}

TEST_F(ConfigTest, TheTeamsGalleryPagesThroughAllTeamsAndLeadsBack) {
    open("WorldTeams");
    std::set<std::string> flags;
    // 52 teams at eight a page make six full pages and one of four. Each page is read before
    // moving on, so the seventh press wraps back to page 1.
    for (int page = 0; page < 7; ++page) {
        for (int card = 0; card < 8; ++card) {
            const std::string n = "Card-" + std::to_string(card);
            // Unused cards on the last page are hidden and must not add a flag to the set.
            if (!shown(n)) continue;
            flags.insert(texture(n + "-Flag"));
            if (texture(n + "-Flag") == "flag-51") {
                EXPECT_EQ(text(n + "-Name"), "Pyrran Panthers");
                EXPECT_FLOAT_EQ(scene().find(n + "-PowerBar")->transform().localScale().x, 0.7f);
            }
        }
        press("TeamsNext");
    }
    // The set drops duplicates, so 52 means that many different teams were seen, not just that
    // many cards.
    EXPECT_EQ(flags.size(), 52u);
    EXPECT_EQ(text("PageLabel"), "Page 1 / 7");  // wrapped around
    press("TeamsPrev");
    EXPECT_EQ(text("PageLabel"), "Page 7 / 7");
    EXPECT_FALSE(shown("Card-4"));  // the last page holds four teams
    tap("TeamsBack");
    runFor(0.6);
    EXPECT_EQ(sceneName(), "MenuWorld");
}

}  // namespace
}  // namespace discup::test
