/*
 * Keeps one process-wide instance whose flag lets the first initialize() log and turns later ones
 * into no-ops until reset().
 */
#include "platform/services/Push.h"

#include "platform/core/Log.h"

namespace discup {

PushNotifications& PushNotifications::defaultInstance() {
    static PushNotifications instance;
    return instance;
}

void PushNotifications::initialize(const std::string& appId) {
    (void)appId;
    if (initialized_) return;
    initialized_ = true;
    Log::info("Push notifications are not available on this platform.");
}

}  // namespace discup
