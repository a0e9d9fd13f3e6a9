// The hard computer's flicks at given seeds and positions, exactly: the disc and the impulse it
// plays. Any change to what the hard computer chooses shows here; a change meant to alter its play
// takes the values anew from the changed code (HARD_CHOICES_PRINT=1 prints them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "computer/SideOneComputer.h"
#include "platform/core/Random.h"
#include "state/StoredKeys.h"
#include "tests/support/MatchWorld.h"

namespace discup::test {
namespace {

// One computer flick. `side` is 1 or 2, and `x` and `y` are the pitch-plane components of the
// impulse. They are compared without tolerance, so a difference in the last bit of a float counts
// as a changed choice.
struct Played {
    int side;
    std::string disc;
    float x, y;
};

// Only the variable's presence counts, so HARD_CHOICES_PRINT=0 turns printing on as well.
bool printing() { return std::getenv("HARD_CHOICES_PRINT") != nullptr; }

// FNV-1a over every flick's side, disc name and impulse bits.
std::uint64_t hashOf(const std::vector<Played>& flicks) {
    // The recorded hashes depend on this start value, on the multiplier and on the order of the
    // mix calls below. A change to one of them makes the `hash` in each case stale even though the
    // play is the same.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<const unsigned char*>(p)[i]) * 1099511628211ull;
    };
    // Fields go in one by one because the raw bytes of a Played would include padding and the
    // string's internal pointers, which may differ between runs. The order of the flicks matters
    // too: swapping two different flicks changes the result.
    for (const Played& f : flicks) {
        mix(&f.side, sizeof f.side);
        mix(f.disc.data(), f.disc.size());
        mix(&f.x, sizeof f.x);
        mix(&f.y, sizeof f.y);
    }
    return h;
}

// Plays matches frame by frame and turns the changes in the flick counters into a list of Played,
// which the tests compare with recorded values.
class HardChoices : public MatchWorld {
protected:
    // Runs the loaded match for at most `seconds` and collects every computer flick as it is made.
    std::vector<Played> watch(double seconds) {
        std::vector<Played> flicks;
        auto* one = scene().findWithTag(tags::PlayerAI)->getComponent<SideOneComputer>();
        // Starting from the current counts keeps flicks made before the call out of the list.
        int count[2] = {flicksOf(Side::One), flicksOf(Side::Two)};
        // A match second is 60 frames, so 1.5 s is at most 90 passes. The loop ends sooner when
        // the match finishes.
        for (int f = 0; f < static_cast<int>(seconds * 60) && !liveMatch().gameIsFinished; ++f) {
            frames(1);
            for (int s = 0; s < 2; ++s) {
                const int now = flicksOf(s == 0 ? Side::One : Side::Two);
                if (now == count[s]) continue;
                count[s] = now;
                // The disc and the impulse are read in the very frame in which the count changed,
                // before a later turn can put another choice in their place.
                GameObject* disc = s == 0 ? one->bestShooter : computer().bestShooter;
                const glm::vec3 force = s == 0 ? one->directionToTarget : computer().directionToTarget;
                // Loop index 0 or 1 becomes side 1 or 2. A missing disc is recorded with an empty
                // name, which then fails the comparison instead of crashing here.
                flicks.push_back({s + 1, disc ? disc->name() : "", force.x, force.y});
            }
        }
        return flicks;
    }
    // A flick may be counted as a shot or as a pass, so the sum catches it either way.
    static int flicksOf(Side side) { return liveMatch().shoots(side) + liveMatch().passes(side); }
    void place(const std::string& name, glm::vec2 at) {
        GameObject& o = object(name);
        // Without this a disc still rolling from the line-up would drift away from the spot it is
        // given.
        o.getComponent<Rigidbody>()->setVelocity(glm::vec3(0.0f));
        o.transform().setPosition({at.x, at.y, o.transform().position().z});
    }
    // Nine significant digits are enough to read a float back exactly, so a printed line can be
    // pasted into a case and still pass the equality checks. Printing comes first, so the new
    // values appear even when the checks fail.
    static void expectSame(const Played& got, const Played& want, const std::string& where) {
        if (printing())
            std::printf("        {%d, \"%s\", %.9gf, %.9gf},  // %s\n", got.side, got.disc.c_str(), got.x, got.y,
                        where.c_str());
        EXPECT_EQ(got.side, want.side) << where;
        EXPECT_EQ(got.disc, want.disc) << where;
        EXPECT_EQ(got.x, want.x) << where;
        EXPECT_EQ(got.y, want.y) << where;
    }
};

// Whole matches of hard against hard: the first flicks one by one, and all of them by their hash.
TEST_F(HardChoices, WholeMatchesAtFixedSeedsPlayTheSameFlicks) {
    // `first` shows which early flick changed and how; `hash` also covers the flicks after those,
    // without listing them.
    struct Case {
        unsigned seed;
        std::vector<Played> first;  // the match's first flicks, in order
        std::size_t flicks;         // every flick of the match
        std::uint64_t hash;
        int goals1, goals2;
    };
    const Case cases[] = {
        {1,
         {{1, "PlayerUnit-4", 28.7290649f, -27.8323555f},
          {2, "Opponent-Player-5", -19.7519836f, 13.633009f},
          {1, "PlayerUnit-1", 27.6021385f, 28.950325f},
          {1, "PlayerUnit-5", 39.996521f, -0.527145386f},
          {2, "Opponent-Player-5", -39.8184547f, -3.80660534f},
          {1, "PlayerUnit-3", -39.1174927f, 8.35588932f}},
         56,
         4815505742001181445ull,
         3,
         5},
        {2,
         {{1, "PlayerUnit-5", 35.43293f, 18.560894f},
          {2, "Opponent-Player-5", -39.9900894f, 0.890262008f},
          {1, "PlayerUnit-4", 22.7689552f, -7.58779335f},
          {2, "Opponent-Player-5", -37.6736145f, 13.4423914f},
          {1, "PlayerUnit-1", 26.7888317f, 29.7045097f},
          {2, "Opponent-Player-5", -19.1182461f, 14.5083618f}},
         61,
         3173030509907114139ull,
         2,
         3},
        {3,
         {{1, "PlayerUnit-5", 30.7579994f, 25.5723495f},
          {2, "Opponent-Player-1", -32.8425179f, 22.8334923f},
          {1, "PlayerUnit-4", 36.2060509f, 17.0035667f},
          {2, "Opponent-Player-1", -23.7423496f, 3.50722599f},
          {1, "PlayerUnit-2", 39.0763588f, -8.54620934f},
          {2, "Opponent-Player-1", -39.9436302f, 2.12263656f}},
         63,
         7733974245720372806ull,
         2,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed);
        // The setup and the seed come before loading, so random draws made while the match loads
        // and lines up are repeatable as well.
        MatchRecord::handOver(MatchSetup::computerOnly(CpuLevel::Hard, CpuLevel::Hard));
        Random::seed(c.seed);
        loadMatch();
        const std::vector<Played> flicks = watch(200.0);
        // Fatal on purpose: the loop below indexes `flicks` up to the length of `first`.
        ASSERT_GE(flicks.size(), c.first.size());
        for (std::size_t i = 0; i < c.first.size(); ++i)
            expectSame(flicks[i], c.first[i], "flick " + std::to_string(i));
        // Fills the list up to six flicks when a case records fewer. With `first` emptied it
        // prints flicks 0 to 5; with six recorded it prints nothing more.
        if (printing())
            for (std::size_t i = c.first.size(); i < std::min<std::size_t>(6, flicks.size()); ++i)
                std::printf("        {%d, \"%s\", %.9gf, %.9gf},\n", flicks[i].side, flicks[i].disc.c_str(),
                            flicks[i].x, flicks[i].y);
        if (printing())
            std::printf("seed %u: %zu flicks, hash %lluull, score %d-%d\n", c.seed, flicks.size(),
                        static_cast<unsigned long long>(hashOf(flicks)), liveMatch().playerGoals,
                        liveMatch().opponentGoals);
        EXPECT_EQ(flicks.size(), c.flicks);
        // If the first flicks match and this fails, the play parted later in the match.
        EXPECT_EQ(hashOf(flicks), c.hash);
        EXPECT_EQ(liveMatch().playerGoals, c.goals1);
        EXPECT_EQ(liveMatch().opponentGoals, c.goals2);
    }
}

// Side 2's hard flick from placed positions: a goal on offer, the ball before its own goal, the
// ball in midfield among both sides, the kick-off line-up.
TEST_F(HardChoices, PlacedPositionsGiveTheSameFlick) {
    struct Case {
        const char* what;
        unsigned seed;
        // Pieces not named here stay where the line-up put them, so an empty list means the plain
        // kick-off position.
        std::vector<std::pair<const char*, glm::vec2>> at;  // discs and ball moved before the turn
        Played want;
    };
    const Case cases[] = {
        {"goal on offer",
         1,
         {{"Opponent-Player-1", {-6.0f, 4.0f}}, {"Ball", {-10.5f, 0.5f}}},
         {2, "Opponent-Player-1", -33.6284485f, -21.6593342f}},
        {"goal on offer",
         9,
         {{"Opponent-Player-1", {-6.0f, 4.0f}}, {"Ball", {-10.5f, 0.5f}}},
         {2, "Opponent-Player-1", -16.9241772f, -17.016819f}},
        {"before its own goal",
         2,
         {{"Opponent-Player-1", {9.0f, -1.0f}}, {"Ball", {12.3f, -1.0f}}},
         {2, "Opponent-Player-1", 36.6139755f, -16.1064034f}},
        {"midfield",
         4,
         {{"Ball", {0.0f, -3.0f}}, {"Opponent-Player-2", {3.0f, -2.0f}}, {"PlayerUnit-2", {-2.0f, -3.5f}}},
         {2, "Opponent-Player-2", -33.3175468f, -22.1346035f}},
        {"kick-off line-up", 5, {}, {2, "Opponent-Player-5", -24.36549f, 31.7225838f}},
        {"kick-off line-up", 6, {}, {2, "Opponent-Player-5", -33.0838203f, 22.4824467f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << ", seed " << c.seed);
        store->deleteAll();
        Prefs::setInt("CpuLevel", 2);
        loadMatch();
        runFor(1.2);
        for (const auto& [name, p] : c.at) place(name, p);
        frames(1);
        // Seeding after the load and the placing makes the flick independent of how many random
        // numbers those steps used up.
        Random::seed(c.seed);
        manager().setNewRound(1);
        // The flick comes about one second into the turn, so 1.5 s is enough to see it, and the
        // check below wants exactly one.
        const std::vector<Played> flicks = watch(1.5);
        ASSERT_EQ(flicks.size(), 1u);
        expectSame(flicks[0], c.want, c.what);
    }
}

}  // namespace
}  // namespace discup::test
