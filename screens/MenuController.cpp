/*
 * Fills the main menu's tap table and runs the consent dialogue beside it. The constructor adds
 * the theme rows, the common rows and the online button. The consent flow starts in
 * beforeStartUp() and passes from callback to callback: information, form, display, then a fresh
 * load after the form closes. It ends when consent is no longer required, when no form is
 * available or on an error.
 */
#include "screens/MenuController.h"

#include <string>

#include "localization/GameMultiLang.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Renderers.h"
#include "platform/services/Services.h"
#include "screens/MenuThemes.h"
#include "screens/ModeKeys.h"

namespace discup {

namespace {
// This build has the online screen and the platform lets it send its messages.
bool onlinePlayHere() {
#if DISCUP_ONLINE
    return Application::onlinePlayAvailable();
#else
    return false;
#endif
}
}  // namespace

// canTap is static, so it already exists when the base class binds its reference.
MenuController::MenuController() : MenuBase(canTap) {
    for (const MenuTheme& theme : kMenuThemes) {
        // tournamentType and penaltyMode stay empty, so their stored values survive a theme
        // choice. A theme with soccerType 2 writes "SoccerType" 2, "PenaltyModeLeague" 4 and 0 for
        // the other four.
        const ModeKeys keys{.gameMode = 0,
                            .playMode = 0,
                            .soccerType = theme.soccerType,
                            .isTournament = 0,
                            .isPenalty = 0,
                            .penaltyModeLeague = 4};
        const std::string scene(theme.menuScene);
        // The keys are written at the press and the scene loads after the delay, so the next menu
        // finds them stored. Both closures hold copies, because they run long after the loop has
        // ended.
        tap.buttons.push_back({std::string(theme.themeButton), 1.0f, [keys] { keys.write(); },
                               [scene] { SceneManager::loadScene(scene); }});
    }
    for (TapButton& b : commonButtons()) tap.buttons.push_back(std::move(b));
    tap.buttons.push_back({"Btn-Online", 1.0f, {}, [] {
                               if (onlinePlayHere()) {
                                   SceneManager::loadScene("Online");
                                   return;
                               }
                               // Where no online play is, the button says so in words.
                               Log::info("Online: " + Application::onlinePlayUnavailableReason());
                               Scene* scene = SceneManager::activeScene();
                               GameObject* notice = scene ? scene->find("OnlineNotice") : nullptr;
                               // With no active scene, no "OnlineNotice" object or no label on it,
                               // the tap leaves just the log line.
                               if (auto* text = notice ? notice->getComponent<TextLabel>() : nullptr)
                                   text->text = GameMultiLang::GetTraduction("online.needsInstalledGame");
                           }});
}

template <class F>
auto MenuController::whileAlive(F f) {
    // alive_ is the lasting owner of the cell, so the weak pointer expires with the menu and a
    // late callback does nothing. The deduced return type requires this definition to stand before
    // its uses below.
    return [alive = std::weak_ptr<MenuController*>(alive_), f = std::move(f)](auto&&... args) {
        if (auto self = alive.lock()) f(**self, std::forward<decltype(args)>(args)...);
    };
}

void MenuController::beforeStartUp() {
    ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    ConsentInformation::update(parameters, whileAlive([](MenuController& m, std::optional<AdError> error) {
                                   m.OnConsentInfoUpdated(std::move(error));
                               }));
}

void MenuController::OnConsentInfoUpdated(std::optional<AdError> error) {
    if (error) {
        Log::error(error->message);
        return;
    }
    if (ConsentInformation::isConsentFormAvailable()) LoadConsentForm();
}

void MenuController::LoadConsentForm() { LoadForm(); }

void MenuController::LoadForm() {
    ConsentForm::load(whileAlive([](MenuController& m, std::shared_ptr<ConsentForm> form, std::optional<AdError> e) {
        m.OnLoadConsentForm(std::move(form), std::move(e));
    }));
}

void MenuController::OnLoadConsentForm(std::shared_ptr<ConsentForm> form, std::optional<AdError> error) {
    if (error) {
        Log::error(error->message);
        return;
    }
    // Kept in the member so that the form outlives this callback while it is on screen.
    _consentForm = std::move(form);
    if (!_consentForm || ConsentInformation::consentStatus() != ConsentStatus::Required) return;
    // Stops a loop within one frame when the callbacks come at once: show, OnShowForm(),
    // LoadForm() and back here. A form shown in frame 120 and loaded again in 120 is kept but not
    // shown; one loaded in 121 is.
    if (lastShowFrame_ == Time::frameCount()) return;
    lastShowFrame_ = Time::frameCount();
    _consentForm->show(whileAlive([](MenuController& m, std::optional<AdError> e) { m.OnShowForm(std::move(e)); }));
}

void MenuController::OnShowForm(std::optional<AdError> error) {
    if (error) {
        Log::error(error->message);
        return;
    }
    // Loading again leads back to the status check, which shows the form once more if consent is
    // still required.
    LoadForm();
}

}  // namespace discup
