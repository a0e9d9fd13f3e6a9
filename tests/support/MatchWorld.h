#pragma once
// In-process fixture for match scenes: the real match scenes registered, and pointer helpers that
// work in world coordinates. Every match scene makes its own Match, so nothing is reset between
// tests. The bodies are compiled once, in MatchWorld.cpp.
#include <glm/vec3.hpp>
#include <string>

#include "computer/CpuLevel.h"
#include "computer/OpponentAI.h"
#include "match/GlobalGameManager.h"
#include "pitch/playerController.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "scenes/MatchScene.h"
#include "state/Match.h"
#include "teams/PlayerAI.h"
#include "tests/support/TestWorld.h"

namespace discup::test {

// The running match scene's match; the last one played when no match scene runs.
inline Match& liveMatch() {
    if (Match* m = MatchRecord::live()) return *m;
    return const_cast<Match&>(MatchRecord::shown());
}

class MatchWorld : public TestWorld {
protected:
    void SetUp() override;

    // Loads a match scene (its set-up runs) and, unless told otherwise, runs its first frame.
    Scene& loadMatch(const std::string& name = "GameWorld", bool firstFrame = true);
    GlobalGameManager& manager();
    // The line-up (on "playerAI") and the computer's side (on "opponentAI") of the running scene.
    PlayerAI& lineUp();
    OpponentAI& computer();
    GameObject& object(const std::string& name);
    glm::vec3 position(const std::string& name);
    glm::vec3 velocity(const std::string& name);
    std::string text(const std::string& name);
    // Moves every disc off the pitch but `keep` and the ball out of the way (feel and flick tests).
    void clearPitchBut(const std::string& keep);

    glm::vec2 screenOf(const glm::vec3& world);
    // Presses on `disc`, pulls the pointer to disc + pull over `steps` frames and releases.
    void flick(const std::string& disc, glm::vec2 pull, int steps = 10);
    // Runs frames until `done` holds or `seconds` of game time passed; true when it held.
    bool runUntil(const std::function<bool()>& done, double seconds);
};

}  // namespace discup::test
