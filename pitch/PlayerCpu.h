#pragma once
// Side 1 played by the computer, on the object tagged "playerAI" beside the line-up. It stays idle
// unless CpuLevels::side1 is set (the menu's demo match, --simulate): then, whenever side 1 may
// flick, it plays side 1's turn at that level, mirrored from the computer's own side. In the demo
// match the first tap, or the end of the match, leaves for the main menu.
#include "platform/core/Component.h"

namespace discup {

class PlayerCpu : public Component {
public:
    GameObject* bestShooter = nullptr;  // the disc of the current flick
    glm::vec3 directionToTarget{0.0f};

    void update() override;
    // Side 1's computer flick (ComputerTurn), handing the move over as a human flick would.
    Routine shoot();

private:
    Routine leaveDemo(float delay);
    bool leaving_ = false;
};

}  // namespace discup
