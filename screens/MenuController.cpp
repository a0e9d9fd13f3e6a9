#include "screens/MenuController.h"

#include <string>

#include "platform/core/SceneManager.h"
#include "screens/MenuThemes.h"
#include "screens/ModeKeys.h"

namespace discup {

MenuController::MenuController() : MenuBase(canTap) {
    for (const MenuTheme& theme : kMenuThemes) {
        const ModeKeys keys{.gameMode = 0, .playMode = 0, .soccerType = theme.soccerType, .isTournament = 0,
                            .isPenalty = 0, .penaltyModeLeague = 4};
        const std::string scene(theme.menuScene);
        tap.buttons.push_back({std::string(theme.themeButton), 1.0f, [keys] { keys.write(); },
                               [scene] { SceneManager::loadScene(scene); }});
    }
    for (TapButton& b : commonButtons()) tap.buttons.push_back(std::move(b));
}

}  // namespace discup
