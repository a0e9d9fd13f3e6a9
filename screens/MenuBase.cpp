#include "screens/MenuBase.h"

#include <algorithm>

#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "platform/store/Prefs.h"
#include "screens/DeploymentSettings.h"
#include "state/StoredKeys.h"

namespace discup {

MenuBase::MenuBase(bool& canTap)
    : tap(*this, canTap, TapDetection::Release, TapLock::ClassWide, 9.0f), canTap_(canTap) {}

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
    canTap_ = false;
    co_await waitSeconds(1.0f);
    canTap_ = true;
    afterStartUp();
}

std::vector<TapButton> MenuBase::commonButtons() {
    auto page = [](std::string_view address) { return [address] { WebPage::open(std::string(address)); }; };
    return {
        {"Btn-01", 1.0f, {}, [] { SceneManager::loadScene("Shop"); }},
        {"Btn-03", 1.0f, {}, [] { Application::quit(); }},
        {"GoBack", 1.0f, {}, [] { Application::quit(); }},
        {"PrivacyPolicy", 1.0f, {}, page(kDeployment.privacyPolicyPage)},
        {"RateUs", 1.0f, {}, page(kDeployment.storePage)},
        {"moreApps", 1.0f, {}, page(kDeployment.developerPage)},
        {"FreeCoinsButton", 1.0f, {}, {}},  // the free-coins component handles the same object
    };
}

}  // namespace discup
