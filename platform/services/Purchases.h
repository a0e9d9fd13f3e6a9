#pragma once
// In-app purchases as the game asks for them: one call per product, one answer later. A phone
// build puts a store's billing behind setBackend(); the local form (desktop, tests) grants every
// request at once and logs the grant.
//
// The answer may come after the screen that asked has been unloaded (a store's billing answers
// whenever the player has finished paying), so a caller's callback must touch nothing of its
// screen: it works on stored values only.
#include <functional>
#include <string>

namespace discup {

class Purchases {
public:
    using Done = std::function<void(bool granted)>;
    using Backend = std::function<void(const std::string& productId, Done done)>;

    // Asks for productId; done runs exactly once with the outcome (in the local form before this
    // call returns).
    static void purchase(const std::string& productId, Done done);
    // Replaces how purchases are made; null restores the local form.
    static void setBackend(Backend backend);
};

}  // namespace discup
