/*
 * Hands the app id to the push SDK once the component starts, or logs and does nothing when the id
 * is empty; the settings must be loaded by then.
 */
#include "ads/PushNotificationsStarter.h"

#include "ads/DeploymentSettings.h"
#include "platform/core/Log.h"
#include "platform/services/Push.h"

namespace discup {

void PushNotificationsStarter::start() {
    const std::string& appId = deploymentSettings().pushAppId;
    if (appId.empty()) {
        Log::info("Push notifications are off: the deployment settings give no app id.");
        return;
    }
    PushNotifications::defaultInstance().initialize(appId);
}

}  // namespace discup
