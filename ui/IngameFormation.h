#pragma once
// The in-match formation panel: five formation buttons, a tick on the chosen one and a label
// naming the side that chooses. A tapped formation is stored for the side that opened the panel
// and takes effect when that side next lines up (after a goal, or in the next match).
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/Ray.h"
#include "ui/TapHandler.h"

namespace discup {

struct Match;

class IngameFormation : public Component {
public:
    Match* match = nullptr;  // the scene's match; set by the scene

    // Which side the panel is for: 1 "PlayerFormation", 2 "Player2Formation", other values none.
    // One value for the process; set by the pause controller's formation buttons.
    static int formationChangeRequestID;

    std::vector<GameObject*> availableFormationButtons;  // element k stands for formation id k
    GameObject* tickGo = nullptr;                        // tick mark on the chosen button
    GameObject* requestByLabel = nullptr;                // carries the "(Player N)" text label
    int player1Formation = 0;
    int player2Formation = 0;
    RaycastHit hitInfo;
    Ray ray;

    void awake() override;
    // Every frame while the panel is up: on its first frame after it (re)appeared fetchFormations,
    // then the taps and the label.
    void update() override;

    // Reads both sides' stored formations and puts the tick on the requesting side's.
    void fetchFormations();
    // Release-style formation-button check; no lock, sound or animation.
    void touchManager();
    // Shows the tick one unit nearer the camera than `newPos`.
    void moveTickToPosition(glm::vec3 newPos);
    // Stores `newFormationID` for the requesting side (none for another request id).
    void saveNewFormationSetting(int newFormationID);

    static void dumpState(nlohmann::json& state);

private:
    long lastUpdateFrame_ = -2;
    bool canTap_ = true;  // never locked
    TapHandler tap_{*this, canTap_, TapDetection::Release, TapLock::None, 0.0f};
};

}  // namespace discup
