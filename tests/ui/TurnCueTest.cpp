/*
 * Loads a fresh match for each pairing of language and game mode, then follows the turn cue
 * through a kick-off, a change of move and a goal. The scene's objects are looked up by name, and
 * one lambda checks words, markers and name colours together, so both sides are held to the same
 * rules. The cases run one after another on the same store and localization state, which is why
 * both are reset before each match is loaded and once more at the end.
 */
#include "localization/GameMultiLang.h"
#include "tests/support/MatchWorld.h"
#include "ui/TurnCue.h"

namespace discup::test {
namespace {

class TurnCues : public MatchWorld {
protected:
    bool shown(const char* name) { return object(name).activeInHierarchy(); }
    glm::vec4 nameColor(const char* name) { return object(name).getComponent<TextLabel>()->color; }
};

// Each time the move passes the words say whose it is, in the chosen language, for a moment; the
// mover's name is lit and marked for as long as the move lasts; a goal sequence marks nobody.
TEST_F(TurnCues, TheWordsAndTheNamesSayWhoseMoveItIs) {
    const struct {
        const char* language;
        int mode;
        const char* side1Words;
        const char* side2Words;
    } cases[] = {
        {"en", 0, "Your turn", "Computer's turn"},
        {"en", 1, "Player 1's turn", "Player 2's turn"},
        {"de", 0, "Du bist dran", "Der Computer ist dran"},
        {"ar", 1, "دور اللاعب 1", "دور اللاعب 2"},
    };
    for (const auto& c : cases) {
        store->deleteAll();
        Prefs::setInt("HintsShown", 1);
        // Written after the wipe and before loadMatch(), so that the match starts with this case's
        // language.
        Prefs::setString("_language", c.language);
        Prefs::setInt("GameMode", c.mode);
        GameMultiLang::reset();
        loadMatch();
        const std::string at = std::string(c.language) + " mode " + std::to_string(c.mode);
        const TurnCue& cue = *object("TurnCue").getComponent<TurnCue>();
        // Taken from the component rather than written out here, so a change of palette does not
        // break the test.
        const glm::vec4 lit = cue.moverColor, plain = cue.nameColor;
        auto expectMover = [&](int side, const char* words, const std::string& when) {
            EXPECT_TRUE(shown("TurnCue-Words")) << at << when;
            EXPECT_EQ(text("TurnCue-Text"), words) << at << when;
            EXPECT_EQ(text("TurnCue-Shadow"), words) << at << when;
            // Comparing with side == 1 also demands that the other side's marker is off: for side
            // 2 this one must be hidden.
            EXPECT_EQ(shown("TurnMarker-P1"), side == 1) << at << when;
            EXPECT_EQ(shown("TurnMarker-P2"), side == 2) << at << when;
            EXPECT_EQ(nameColor("PlayerOneName"), side == 1 ? lit : plain) << at << when;
            EXPECT_EQ(nameColor("PlayerTwoName"), side == 2 ? lit : plain) << at << when;
        };
        expectMover(1, c.side1Words, ", kick-off");
        // The extra 0.1 s carries the run past the moment the words disappear.
        runFor(TurnCue::shownSeconds + 0.1);
        EXPECT_FALSE(shown("TurnCue-Words")) << at << ": the words go, the mark stays";
        EXPECT_TRUE(shown("TurnMarker-P1")) << at;

        manager().setNewRound(1);  // side 1's shot clock ran out
        frames(1);
        expectMover(2, c.side2Words, ", side 2's move");

        // Side 2 still has the move, so its mark and lit name must go because of the goal and not
        // because the turn passed.
        liveMatch().goalHappened = true;
        frames(1);
        EXPECT_FALSE(shown("TurnCue-Words")) << at << ", goal";
        EXPECT_FALSE(shown("TurnMarker-P1") || shown("TurnMarker-P2")) << at << ", goal";
        EXPECT_EQ(nameColor("PlayerTwoName"), plain) << at << ", goal";
        liveMatch().goalHappened = false;
    }
    store->deleteAll();
    GameMultiLang::reset();
}

}  // namespace
}  // namespace discup::test
