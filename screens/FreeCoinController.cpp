/*
 * Settles at scene load whether the free-coins button may stay, and pays out its prize. awake()
 * runs the offer through enableFreeCoins() and claimOffer(); start() then arms the collider only
 * if the object is still active. The stamp is renewed when the prize is offered, not when it is
 * collected, so an offer left untapped is used up. After a tap both flags stay closed until the
 * scene reloads.
 */
#include "screens/FreeCoinController.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderers.h"
#include "platform/services/Services.h"
#include "platform/services/TimeStamps.h"
#include "platform/store/Prefs.h"
#include "screens/ShopTexts.h"
#include "state/Coins.h"
#include "state/StoredKeys.h"

namespace discup {
namespace {

void setCollider(GameObject& o, bool on) {
    if (auto* c = o.getComponent<BoxCollider>()) c->setEnabled(on);
}

}  // namespace

FreeCoinController::FreeCoinController() : tap(*this, checking_, TapDetection::Release, TapLock::None, 9.0f) {
    TapButton collect{
        "FreeCoinsButton", 1.0f,
        [this] {
            // Set before the coins are added: update() stops checking for taps, so one scene visit
            // pays once.
            tapFlag = true;
            checking_ = false;
            const int balance = addToWallet(prizeAmount);
            Log::info("Free coins collected: +" + std::to_string(prizeAmount) + ", balance " + std::to_string(balance));
        },
        [] { SceneManager::loadScene(SceneManager::activeSceneName()); }};
    collect.silent = true;  // the menu of the same scene gives the tap its sound and animation
    collect.animate = false;
    tap.buttons = {collect};
}

// A clock reading of 36000 gives 36000 - 28800 = 7200; a time before baseTime gives a negative
// count.
std::int64_t FreeCoinController::secondsSinceBase() { return Clock::nowUtc() - baseTime; }

void FreeCoinController::awake() {
    setCollider(gameObject(), false);
    tapFlag = false;
    checking_ = true;
    if (label) label->text = shopText::freeCoinsLabel(prizeAmount, prizeTimeInterval);
    enableFreeCoins();
}

FreeCoinController::Offer FreeCoinController::claimOffer(std::int32_t now, std::int64_t interval) {
    // Stays NotYet if the transaction's body never runs, so no prize is offered without a stored
    // stamp.
    Offer offer = Offer::NotYet;
    Prefs::transact("the free coins' time stamp", [&](PrefsTransaction& t) {
        if (!t.hasKey(keys::LastPlayTime)) {
            offer = Offer::First;
        } else {
            // With an interval of 21600 s and a stamp of 100000: now 130000 is Due (30000
            // elapsed), 110000 is NotYet (10000), and 70000 is Ahead (-30000).
            switch (stampAge(stamps::elapsed(t.getInt(keys::LastPlayTime), now), interval)) {
                case StampAge::Due:
                    offer = Offer::Due;
                    break;
                case StampAge::Ahead:
                    offer = Offer::StampWasAhead;
                    break;
                case StampAge::NotYet:
                    offer = Offer::NotYet;
                    // Leaves the body before the write; renewing the stamp here would restart the
                    // wait at every visit to the menu.
                    return;
            }
        }
        // Written as now, not as the old stamp plus the interval, so missed intervals do not add
        // up: 20 hours away still brings one prize.
        t.setInt(keys::LastPlayTime, now);
    });
    return offer;
}

void FreeCoinController::enableFreeCoins() {
    const std::int64_t now = secondsSinceBase();
    timestamp = stamps::storedForm(now);
    Log::info("Global System Time is: " + std::to_string(now));
    // Widened before the multiplication, so a large number of hours cannot overflow 32 bits; the
    // default 6 gives 21600.
    switch (claimOffer(timestamp, static_cast<std::int64_t>(prizeTimeInterval) * 3600)) {
        case Offer::First:
            Log::info("Initial Timestamp saved...");
            return;
        case Offer::Due:
            Log::info("Wow, welcome back. You won something!");
            return;
        case Offer::StampWasAhead:
            Log::info("The stored prize time lies in the future; renewed at the present time.");
            break;
        case Offer::NotYet:
            Log::info("No prize available. come back later!");
            break;
    }
    // Reached by the two cases that break; First and Due have returned and keep the button.
    gameObject().setActive(false);
}

void FreeCoinController::start() {
    if (gameObject().activeInHierarchy()) startRoutine(armCollider());
}

Routine FreeCoinController::armCollider() {
    co_await waitSeconds(1.0f);
    setCollider(gameObject(), true);
}

void FreeCoinController::update() {
    if (!tapFlag) tap.startTapCheck();
}

}  // namespace discup
