#pragma once
// The push-notification SDK as the game calls it: take the default instance and initialise it
// with the app id. The desktop form has no push service: initialising logs that once per run.
#include <string>

namespace discup {

class PushNotifications {
public:
    static PushNotifications& defaultInstance();
    // Starts push handling for this installation; `appId` is the 36-character app id.
    void initialize(const std::string& appId);
    // Forgets the run's initialisation (tests).
    void reset() { initialized_ = false; }

private:
    bool initialized_ = false;
};

}  // namespace discup
