#pragma once
// Says whose move it is each time the move passes: the words ("Your turn", "Computer's turn",
// "Player 2's turn" in the chosen language) over the top of the pitch for a moment, and, for as
// long as the move lasts, the mover's name over the pitch lit and marked with a dot beside it. It
// reads the match's turn flags only; shoot-outs, which take turns of their own, carry none.
#include <glm/vec4.hpp>
#include <string>

#include "platform/core/Component.h"

namespace discup {

class GameObject;
class TextLabel;
struct Match;

class TurnCue : public Component {
public:
    static constexpr float shownSeconds = 1.6f;  // game time the words stay up

    const Match* match = nullptr;      // the scene's match; set by the scene
    GameObject* cue = nullptr;         // the words' object, shown while they are up
    TextLabel* words = nullptr;        // the words themselves
    TextLabel* wordsShadow = nullptr;  // their shadow, the same text
    TextLabel* names[2] = {};          // side 1's and side 2's names over the pitch
    GameObject* markers[2] = {};       // the dot beside each name
    glm::vec4 nameColor{1.0f};         // a name while the other side moves
    glm::vec4 moverColor{1.0f, 0.84f, 0.3f, 1.0f};

    void awake() override;
    void update() override;

    // The side that has the move in `m` (1 or 2), or 0 while nobody has it (a goal, the end).
    static int sideToMove(const Match& m);
    // The language key of the words for `side` (1 or 2) in game mode `mode` (0 against the computer).
    static std::string wordsKey(int side, int mode);

private:
    int shownSide_ = 0;
    float left_ = 0.0f;  // game seconds the words stay up
};

}  // namespace discup
