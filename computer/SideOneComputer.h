#pragma once
// Side 1 played by the computer, on the object tagged "playerAI" beside the line-up. It stays idle
// unless the match's set-up gives side 1 a computer level (the menu's demo match, --simulate):
// then, whenever side 1 may flick, it plays side 1's turn at that level, mirrored from the
// computer's own side. In the demo match the first tap, or the end of the match, leaves for the
// main menu.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace discup {

struct Match;

class SideOneComputer : public Component {
public:
    Match* match = nullptr;             // the scene's match; set by the scene
    GameObject* bestShooter = nullptr;  // the disc of the current flick
    glm::vec3 directionToTarget{0.0f};

    void awake() override;
    void update() override;
    // Side 1's computer flick (ComputerFlick), handing the move over as a human flick would.
    Routine shoot();

private:
    Routine leaveDemo(float delay);
    bool leaving_ = false;
};

}  // namespace discup
