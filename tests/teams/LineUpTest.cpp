/*
 * Checks how the discs of both sides are dressed and placed when a match is loaded, and which
 * pitch lies under them. The tests store their settings first, load a match, and where discs have
 * to move let a little over a second pass for the slide before they compare positions with the
 * formation table. Side 2 uses the same table as side 1 with x mirrored. Missing and unknown
 * stored ids have fallbacks of their own, checked through the log and the textures.
 */
#include <set>

#include "teams/FormationManager.h"
#include "tests/support/MatchWorld.h"

namespace discup::test {
namespace {

using LineUp = MatchWorld;

// The flag is drawn on the disc's first child, not on the disc itself, so the disc must have at
// least one child.
std::string flagOf(GameObject& disc) {
    return disc.transform().children().front()->gameObject().getComponent<MeshRenderer>()->material.mainTexture;
}

// dir is +1 for side 1 and -1 for side 2: a table spot at x -8 is expected at x 8 with dir -1,
// while y and z stay as they are. The ASSERT on the team's size leaves only this helper; the
// calling test goes on.
void expectInFormation(const std::vector<GameObject*>& team, int formation, float dir) {
    ASSERT_EQ(team.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        glm::vec3 want = FormationManager::getPositionInFormation(formation, i);
        want.x *= dir;
        EXPECT_NEAR(glm::distance(team[static_cast<std::size_t>(i)]->transform().position(), want), 0.0f, 1e-4f)
            << "formation " << formation << " unit " << i;
    }
}

TEST_F(LineUp, SidesAreNamedDressedAndSlideIntoTheirFormations) {
    struct Case {
        int gameMode;
        int formation1, formation2;  // -1: no key stored
        int flag2;
        const char* expectedFlag2;
    } cases[] = {
        {0, -1, -1, -1, nullptr},
        {1, -1, -1, -1, "flag-1"},  // side 2 without a stored team plays team 1
        {1, 4, 2, 30, "flag-30"},
    };
    for (const Case& c : cases) {
        // A -1 in a case means that the key is missing, which holds only if nothing stored before
        // is left.
        store->deleteAll();
        Prefs::setInt("GameMode", c.gameMode);
        if (c.formation1 >= 0) Prefs::setInt("PlayerFormation", c.formation1);
        if (c.formation2 >= 0) Prefs::setInt("Player2Formation", c.formation2);
        if (c.flag2 >= 0) Prefs::setInt("Player2Flag", c.flag2);
        loadMatch();
        runFor(1.1);
        const int f1 = c.formation1 < 0 ? 0 : c.formation1;
        ASSERT_EQ(lineUp().playerTeam.size(), 5u);
        for (int n = 1; n <= 5; ++n) {
            // The team's vector counts from 0 but names and unitIndex count from 1: playerTeam[0]
            // is PlayerUnit-1.
            GameObject& disc = *lineUp().playerTeam[static_cast<std::size_t>(n - 1)];
            EXPECT_EQ(disc.name(), "PlayerUnit-" + std::to_string(n));
            EXPECT_EQ(disc.getComponent<playerController>()->unitIndex, n);
            EXPECT_EQ(flagOf(disc), "flag-0");
            EXPECT_TRUE(disc.getComponent<Collider>()->enabled());
        }
        expectInFormation(lineUp().playerTeam, f1, +1.0f);
        // Against the computer there is no second team of this kind. The case has to end here,
        // since front() on the empty vector below would be undefined.
        if (c.gameMode == 0) {
            EXPECT_TRUE(lineUp().player2Team.empty());
            continue;
        }
        EXPECT_EQ(liveMatch().lineUp.player2Flag, c.flag2 < 0 ? 1 : c.flag2);
        EXPECT_EQ(lineUp().player2Team.front()->name(), "Player2Unit-1");
        EXPECT_EQ(flagOf(*lineUp().player2Team.front()), c.expectedFlag2);
        expectInFormation(lineUp().player2Team, c.formation2 < 0 ? 0 : c.formation2, -1.0f);
    }
}

TEST_F(LineUp, DiscsPassThroughEachOtherWhileMovingAndStandOnTheirSpotsAtTheEnd) {
    Prefs::setInt("PlayerFormation", 3);
    loadMatch();
    // Ten frames of 1/60 s are about 0.17 s, well inside the slide. The colliders are off
    // meanwhile, and the further second is enough for the discs to arrive and have them on again.
    frames(10);
    for (GameObject* disc : lineUp().playerTeam) EXPECT_FALSE(disc->getComponent<Collider>()->enabled());
    runFor(1.0);
    expectInFormation(lineUp().playerTeam, 3, +1.0f);
    for (GameObject* disc : lineUp().playerTeam) EXPECT_TRUE(disc->getComponent<Collider>()->enabled());
}

TEST_F(LineUp, PenaltyMovesOnlyTheFirstDiscAndKeepsItsDepth) {
    Prefs::setInt("IsPenalty", 1);
    Prefs::setInt("GameMode", 1);
    loadMatch(/*name*/ "GameWorld", false);
    // Disc and ball are put off their usual places before the first frame runs, so that the
    // positions checked later come from the penalty's own move. PlayerUnit-1 goes from (-15,
    // -0.75) to (0, -1) and keeps its z of -0.6.
    object("PlayerUnit-1").transform().setPosition({-15.0f, -0.75f, -0.6f});
    object("Ball").transform().setPosition({5.0f, -6.0f, -0.5f});
    const glm::vec3 second = position("PlayerUnit-2");
    frames(1);
    runFor(1.1);
    EXPECT_TRUE(logged("[info] PlayerUnit-1 position is fixed."));
    EXPECT_TRUE(logged("[info] Player2Unit-1 position is fixed."));
    // Compared exactly, without a tolerance: the slide has to finish on the spot itself, not just
    // close to it.
    EXPECT_EQ(position("PlayerUnit-1"), glm::vec3(0.0f, -1.0f, -0.6f));
    EXPECT_EQ(position("Player2Unit-1"), glm::vec3(13.0f, -1.0f, -0.5f));
    EXPECT_EQ(position("PlayerUnit-2"), second);
}

TEST_F(LineUp, StoredIdsOffTheTablesFallBackWithAnErrorLine) {
    Prefs::setInt("GameMode", 1);
    Prefs::setInt("PlayerFormation", 9);
    Prefs::setInt("Player2Formation", -2);
    Prefs::setInt("PlayerFlag", 77);
    // Here -1 is a value really stored, unlike the -1 of the cases above, so it is reported as an
    // error. Each side falls back to its own team, 0 and 1, which keeps the two apart.
    Prefs::setInt("Player2Flag", -1);
    Prefs::setInt("GameField", 12);
    loadMatch();
    runFor(1.1);
    EXPECT_TRUE(logged("[error] Stored PlayerFormation 9 is not a formation; playing formation 0"));
    EXPECT_TRUE(logged("[error] Stored Player2Formation -2 is not a formation; playing formation 0"));
    EXPECT_TRUE(logged("[error] Stored PlayerFlag 77 is not a team; showing team 0"));
    EXPECT_TRUE(logged("[error] Stored Player2Flag -1 is not a team; showing team 1"));
    EXPECT_TRUE(logged("[error] Stored GameField 12 is not a pitch; using pitch 0"));
    expectInFormation(lineUp().playerTeam, 0, +1.0f);
    expectInFormation(lineUp().player2Team, 0, -1.0f);
    EXPECT_EQ(flagOf(object("PlayerUnit-1")), "flag-0");
    EXPECT_EQ(flagOf(object("Player2Unit-1")), "flag-1");
    EXPECT_EQ(object("SoccerField").getComponent<MeshRenderer>()->material.mainTexture, "pitch-0");
    EXPECT_EQ(manager().p1ShootTime, 22.0f) << "the ratings of an unknown team are the default row";

    // After a goal the stored ids are read again, with the same fallback.
    scene().findWithTag("ball")->transform().setPosition({16.95f, -1.0f, -0.5f});
    // Long enough for the goal to be counted and for both sides to slide back into formation 0.
    runFor(5.0);
    expectInFormation(lineUp().playerTeam, 0, +1.0f);
    expectInFormation(lineUp().player2Team, 0, -1.0f);
}

TEST_F(LineUp, PitchIsTheStoredOneOrRandomInTournaments) {
    Prefs::setInt("GameField", 2);
    loadMatch();
    EXPECT_EQ(object("SoccerField").getComponent<MeshRenderer>()->material.mainTexture, "pitch-2");
    // The stored pitch 2 now has to be ignored. Even with only two equally likely pitches, twenty
    // equal draws in a row would come up about once in 500,000 runs, so seeing more than one is a
    // steady check.
    Prefs::setInt("IsTournament", 1);
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        loadMatch();
        seen.insert(object("SoccerField").getComponent<MeshRenderer>()->material.mainTexture);
    }
    EXPECT_GT(seen.size(), 1u);
}

}  // namespace
}  // namespace discup::test
