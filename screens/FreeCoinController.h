#pragma once
// The free-coins prize on a menu's "FreeCoinsButton", on the button's own object: offered at most
// once per prizeTimeInterval hours, measured from the moment it was last offered. An offered
// button arms its collider after 1.0 s; a tap adds prizeAmount coins and reloads the scene 1.0 s
// later, which then hides the button until the next interval.
//
// Time stamps are seconds since baseTime, stored as a signed 32-bit "lastPlayTime". The count
// passes the int32 maximum on 2038-01-19 19:14:07 UTC; from then on the stored value wraps
// around, and the elapsed time is the difference modulo 2^32, right for any gap under 68 years.
// A stamp more than an interval in the future was written by a clock that was ahead: it is renewed
// at the present time, and the prize comes one interval later.
#include <cstdint>

#include "platform/core/Component.h"
#include "ui/TapHandler.h"

namespace discup {

class TextLabel;

class FreeCoinController : public Component {
public:
    // Scene-set (defaults as shipped).
    std::int32_t prizeAmount = 10;       // coins per collection
    std::int32_t prizeTimeInterval = 6;  // hours between offers
    TextLabel* label = nullptr;          // the button's own text (may be null)

    // 1970-01-01 08:00:00 UTC, in seconds since the Unix epoch.
    static constexpr std::int64_t baseTime = 8 * 3600;
    std::int32_t timestamp = 0;  // now, in the stored form
    bool tapFlag = false;        // collected in this scene: no further tap checks

    FreeCoinController();
    // Collider off, the label, then enableFreeCoins().
    void awake() override;
    // Arms the collider after 1.0 s.
    void start() override;
    void update() override;

    // Offers the button (renewing "lastPlayTime") or hides its object.
    void enableFreeCoins();

    enum class Offer {
        First,          // no stamp yet: stored, and the prize offered
        Due,            // an interval has passed: renewed, and the prize offered
        StampWasAhead,  // the stamp lay more than an interval ahead: renewed at now, not offered
        NotYet,         // left as it is, not offered
    };
    // Reads and renews "lastPlayTime" (a stored form) in one transaction of the store, so that of
    // copies of the game opening a menu at once only one offers the prize.
    static Offer claimOffer(std::int32_t now, std::int64_t interval);

    // Seconds since baseTime by the UTC clock, 64-bit.
    static std::int64_t secondsSinceBase();

    TapHandler tap;

private:
    Routine armCollider();
    bool checking_ = true;  // the tap check's lock: closed for good once collected
};

}  // namespace discup
