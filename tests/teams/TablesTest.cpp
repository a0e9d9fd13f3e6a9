/*
 * Pins the rating and formation tables by their values and by what they return for ids outside
 * them. Ratings and formation names fall back to a default entry, while a position falls back to
 * the origin, so code that places discs must check the formation id first.
 */
#include <gtest/gtest.h>

#include "teams/FormationManager.h"
#include "teams/TeamsManager.h"

namespace discup {
namespace {

TEST(TeamsManager, RatingsByTeamIdWithTheDefaultRowOffTheTable) {
    struct Case {
        int id;
        TeamSettings expected;
    } cases[] = {
        {0, {10, 9, 8, 1}}, {1, {8, 8, 7, 1}},   {19, {10, 7, 10, 1}}, {51, {7, 9, 7, 1}},
        {52, {8, 7, 8, 1}}, {100, {8, 7, 8, 1}}, {-1, {8, 7, 8, 1}},
    };
    // Ids 0 to 51 are teams. 52, 100 and -1 lie past either end and get the default row 8, 7, 8.
    for (const Case& c : cases) {
        const TeamSettings t = TeamsManager::getTeamSettings(c.id);
        EXPECT_EQ(t.power, c.expected.power) << "team " << c.id;
        EXPECT_EQ(t.time, c.expected.time) << "team " << c.id;
        EXPECT_EQ(t.aim, c.expected.aim) << "team " << c.id;
        EXPECT_EQ(t.availability, 1.0f) << "team " << c.id;
    }
    // Runs two ids past both ends, from -2 to 53, so the fallback row is held to the same limits
    // as the teams.
    for (int id = -2; id < 54; ++id) {
        const TeamSettings t = TeamsManager::getTeamSettings(id);
        EXPECT_TRUE(t.power >= 7 && t.power <= 10 && t.time >= 6 && t.time <= 10 && t.aim >= 6 && t.aim <= 10) << id;
    }
}

TEST(FormationManager, PositionsNamesAndInfo) {
    struct Case {
        int formation, unit;
        glm::vec3 expected;
    } cases[] = {
        {0, 0, {-15, -0.75f, -0.5f}},
        {0, 4, {-4.5f, -2.75f, -0.5f}},
        {1, 4, {-3, -0.75f, -0.5f}},
        {2, 2, {-11, -4.25f, -0.5f}},
        {3, 4, {-11, -6.25f, -0.5f}},
        {4, 4, {-1.5f, 4.75f, -0.5f}},
        {5, 0, {0, 0, 0}},
        {0, 5, {0, 0, 0}},
        {-1, 2, {0, 0, 0}},
        {2, -1, {0, 0, 0}},
    };
    // The expected coordinates are multiples of 0.25, which a float holds exactly, so they can be
    // compared without a tolerance. A bad formation or a bad unit is enough to give the origin.
    for (const Case& c : cases) {
        const glm::vec3 p = FormationManager::getPositionInFormation(c.formation, c.unit);
        EXPECT_EQ(p, c.expected) << "formation " << c.formation << " unit " << c.unit;
    }
    for (int f = 0; f < FormationManager::formations; ++f)
        EXPECT_EQ(FormationManager::getPositionInFormation(f, 0).y, -0.75f) << "unit 0 stands on y = -0.75";

    EXPECT_EQ(FormationManager::getFormationString(0), "1-2-2");
    EXPECT_EQ(FormationManager::getFormationString(2), "1-2-1-1");
    EXPECT_EQ(FormationManager::getFormationString(4), "1-1-1-1-1");
    // An unknown id is named like formation 0.
    EXPECT_EQ(FormationManager::getFormationString(9), "1-2-2");
    EXPECT_EQ(FormationManager::getFormationString(-3), "1-2-2");
    EXPECT_EQ(FormationManager::getFormationInfo(3), (std::array<float, 4>{200, 1, 0, 0}));
    EXPECT_EQ(FormationManager::getFormationInfo(7), (std::array<float, 4>{300, 1, 0, 0}));
}

}  // namespace
}  // namespace discup
