#pragma once
// Starts the push-notification SDK on its first frame with the app id of the deployment
// settings; nothing else is done with push notifications.
#include "platform/core/Component.h"

namespace discup {

class PushNotificationsStarter : public Component {
public:
    void start() override;
};

}  // namespace discup
