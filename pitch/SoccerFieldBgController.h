#pragma once
// Dresses the pitch in the stored pitch material on the match's first frame; tournament matches
// are played on a random one.
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Renderers.h"

namespace discup {

struct Match;

class SoccerFieldBgController : public Component {
public:
    std::vector<Material> availableFields;  // pitch material per pitch id; set by the scene
    const Match* match = nullptr;           // the scene's match; set by the scene
    int selectedFieldId = 0;
    int randomFieldId = 0;

    void awake() override;
    void start() override;
};

}  // namespace discup
