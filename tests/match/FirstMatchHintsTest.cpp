/*
 * Checks that the flick and shot clock hints appear in a player's first match and are retired
 * after the first flick. The tests load a match, advance simulated time and ask which named hint
 * objects are active. The stored key "HintsShown" ties the cases together: a flick by the player
 * on side 1 sets it, and a match loaded while it is set creates no hints.
 */
#include "match/FirstMatchHints.h"
#include "tests/support/PenaltyWorld.h"

namespace discup::test {
namespace {

class Hints : public MatchWorld {
protected:
    // A missing object and a hidden one both give false here, so a check that the hints were not
    // built at all has to use made() instead.
    bool shown(const std::string& name) {
        GameObject* o = scene().findIncludingInactive(name);
        return o && o->activeInHierarchy();
    }
    bool made() { return scene().findIncludingInactive("FirstMatchHints") != nullptr; }
};

TEST_F(Hints, ShownInTheFirstMatchUntilTheFirstFlickAndNeverAgain) {
    loadMatch();
    runFor(1.5);
    EXPECT_TRUE(shown("ShotClockHint"));
    EXPECT_TRUE(shown("FlickHint"));
    EXPECT_EQ(object("FlickHint-Text").getComponent<TextLabel>()->text, "Pull back and let go to flick");
    bool handShown = false, handHidden = false;
    for (int i = 0; i < 130; ++i) {  // a whole gesture: the hand comes and goes
        frames(1);
        (shown("HintHand") ? handShown : handHidden) = true;
    }
    EXPECT_TRUE(handShown && handHidden);
    EXPECT_FALSE(Prefs::hasKey("HintsShown")) << "not seen through before a flick";

    flick("PlayerUnit-4", {-2.0f, 0.0f});
    frames(1);
    EXPECT_FALSE(shown("HintHand"));
    EXPECT_FALSE(shown("FlickHint"));
    EXPECT_FALSE(shown("ShotClockHint"));
    EXPECT_EQ(Prefs::getInt("HintsShown"), 1);
    runFor(3.0);
    EXPECT_FALSE(shown("FlickHint")) << "gone for the rest of the match";

    loadMatch();
    EXPECT_FALSE(made()) << "the next match has none";
}

TEST_F(Hints, TheShotClockHintIsForTheFirstTurnOnly) {
    loadMatch();
    runFor(1.5);
    ASSERT_TRUE(shown("ShotClockHint"));
    manager().setNewRound(1);  // side 1's clock ran out: the computer's turn
    frames(1);
    EXPECT_FALSE(shown("ShotClockHint"));
    EXPECT_FALSE(shown("HintHand")) << "no gesture while side 1 may not flick";
    ASSERT_TRUE(runUntil([] { return liveMatch().playersTurn; }, 5.0));
    runFor(0.5);
    EXPECT_FALSE(shown("ShotClockHint"));
    EXPECT_TRUE(shown("FlickHint")) << "the gesture waits for the first flick";
    EXPECT_FALSE(Prefs::hasKey("HintsShown"));
}

using ShootOutHints = PenaltyWorld;

TEST_F(ShootOutHints, TheFlickHintShowsButNoShotClockHint) {
    loadMatch("PenaltyWorld");
    runFor(1.5);
    const auto shown = [&](const char* name) { return object(name).activeInHierarchy(); };
    EXPECT_TRUE(shown("FlickHint"));
    EXPECT_FALSE(shown("ShotClockHint")) << "a shoot-out has no shot clock";
}

TEST_F(Hints, NoneOnceSeenOrWhenTheComputerPlaysSideOne) {
    Prefs::setInt("HintsShown", 1);
    loadMatch();
    EXPECT_FALSE(made());
    // With the key gone, the next made() check can find no hints only because a computer plays
    // side 1.
    Prefs::deleteKey("HintsShown");
    MatchSetup computerOnSideOne = MatchSetup::fromStore(*Prefs::store(), "GameWorld");
    // Index 0 is side 1. The changed setup has to be handed over before loadMatch(), which starts
    // the match from it.
    computerOnSideOne.computer[0] = CpuLevel::Normal;
    MatchRecord::handOver(std::move(computerOnSideOne));
    loadMatch();
    EXPECT_FALSE(made());
    runFor(3.0);
    EXPECT_FALSE(Prefs::hasKey("HintsShown")) << "a computer's flick does not see them through";
}

}  // namespace
}  // namespace discup::test
