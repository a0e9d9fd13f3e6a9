/*
 * Decides at start whether the consent pop-up shows, turns taps on named objects into a choice,
 * and hands that choice to the ad package and the preferences. One timed routine opens the tap
 * lock; another, after its own wait, stores the mark that the next run reads. While the lock is
 * open, update starts a fresh tap check each frame, which waits half a second before acting on
 * either choice.
 */
#include "ads/gdprshowing.h"

#include "ads/DeploymentSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/services/Ads.h"
#include "platform/services/Services.h"
#include "platform/store/Prefs.h"
#include "state/StoredKeys.h"

namespace discup {
namespace {
constexpr const char* kOpened = keys::Opened;
constexpr const char* kChoice = keys::PA1;
constexpr const char* kPrivacyLink = "gdprPrivacyPolicy";
}  // namespace

void gdprshowing::start() { startRoutine(startUp()); }

Routine gdprshowing::startUp() {
    startRoutine(openit());
    // openit waits before it writes the mark, so this still reads what an earlier run left.
    setActive(gdprpopup, Prefs::getInt(kOpened) != 1);
    if (AdMediation::wasUserConsentRecorded()) AdMediation::initialize();
    canTap = false;
    co_await waitSeconds(0.02f);
    canTap = true;
}

Routine gdprshowing::openit() {
    co_await waitSeconds(timer);
    // Never offered before: it stays as it is, up, or hidden by a choice already taken.
    if (Prefs::getInt(kOpened) != 0) setActive(gdprpopup, false);
    Prefs::setInt(kOpened, 1);
}

void gdprshowing::update() {
    if (canTap) startRoutine(touchManager());
}

Routine gdprshowing::touchManager() {
    // Press style: mouse button 0 (the first finger) went down this frame.
    if (!Input::getMouseButtonDown(0)) co_return;
    Camera* camera = Camera::main();
    if (!camera) co_return;
    const auto hits = scene().physics().raycastAll(camera->screenPointToRay(Input::mousePosition()));
    if (hits.empty()) co_return;
    // Only the first hit counts: another object listed ahead of a button swallows the tap.
    const std::string name = hits.front().object->name();
    if (name == "PERSONAL") {
        co_await waitSeconds(0.5f);
        personalized();
    } else if (name == "NONPERSONAL") {
        co_await waitSeconds(0.5f);
        nonpersonalized();
    } else if (name == kPrivacyLink) {
        privacypolicy();
    }
}

void gdprshowing::personalized() {
    // Consent is set before the package starts, so that it starts with the choice known.
    AdMediation::setUserConsent(true);
    AdMediation::initialize();
    Prefs::setInt(kChoice, 0);
    setActive(gdprpopup, false);
}

void gdprshowing::nonpersonalized() {
    AdMediation::setUserConsent(false);
    AdMediation::initialize();
    // 1 stands for non-personalized adverts, 0 for personalized ones.
    Prefs::setInt(kChoice, 1);
    setActive(gdprpopup, false);
}

void gdprshowing::privacypolicy() {
    const std::string& page = deploymentSettings().privacyPolicyPage;
    if (page.empty()) {
        Log::error("No privacy-policy page in the deployment settings.");
        return;
    }
    WebPage::open(page);
}

}  // namespace discup
