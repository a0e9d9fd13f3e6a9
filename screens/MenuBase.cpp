#include "screens/MenuBase.h"

#include <algorithm>

#include "ads/DeploymentSettings.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "platform/store/Prefs.h"
#include "state/StoredKeys.h"

namespace discup {

MenuBase::MenuBase(bool& canTap)
    : tap(*this, canTap, TapDetection::Release, TapLock::ClassWide, buttonAnimationSpeed), canTap_(canTap) {}

void MenuBase::awake() {
    Time::setTimeScale(1.0f);
    Time::setFixedDeltaTime(0.02f);
    Time::setTargetFrameRate(60);
    // Counts written by another tool may be negative: the menus never show less than 0.
    if (playerWins) playerWins->text = std::to_string(std::max(0, Prefs::getInt(keys::PlayerWins)));
    if (playerMoney) playerMoney->text = std::to_string(std::max(0, Prefs::getInt(keys::PlayerMoney)));
}

void MenuBase::start() { startRoutine(startUpLock()); }

void MenuBase::update() { tap.startTapCheck(); }

Routine MenuBase::startUpLock() {
    beforeStartUp();
    canTap_ = false;
    co_await waitSeconds(1.0f);
    canTap_ = true;
    afterStartUp();
}

std::vector<TapButton> MenuBase::commonButtons() {
    // The address is read at the tap: the settings are loaded at start.
    auto page = [](std::string DeploymentSettings::*address) {
        return [address] { WebPage::open(deploymentSettings().*address); };
    };
    return {
        {"Btn-01", 1.0f, {}, [] { SceneManager::loadScene("Shop"); }},
        {"Btn-03", 1.0f, {}, [] { Application::quit(); }},
        {"GoBack", 1.0f, {}, [] { Application::quit(); }},
        {"PrivacyPolicy", 1.0f, {}, page(&DeploymentSettings::privacyPolicyPage)},
        {"RateUs", 1.0f, {}, page(&DeploymentSettings::storePage)},
        {"moreApps", 1.0f, {}, page(&DeploymentSettings::developerPage)},
        {"FreeCoinsButton", 1.0f, {}, {}},  // the free-coins component handles the same object
    };
}

}  // namespace discup
