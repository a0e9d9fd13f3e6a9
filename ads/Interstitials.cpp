/*
 * Loads, holds and shows one screen's direct advert, and routes a request to it or to the
 * mediation package. LoadInterstitialAd() starts the load and onLoaded() stores the result later,
 * so a show() in between only logs that nothing is ready. The callback reaches the object through
 * alive_, whose lifetime is that of the object.
 */
#include "ads/Interstitials.h"

#include "ads/DeploymentSettings.h"
#include "platform/core/Log.h"

namespace discup {

DirectInterstitial::DirectInterstitial(std::string adUnitId)
    : _adUnitId(std::move(adUnitId)), alive_(std::make_shared<DirectInterstitial*>(this)) {}

void DirectInterstitial::LoadInterstitialAd() {
    // Runs before the settings are checked, so a held advert is given up even when no new one will
    // be requested.
    if (interstitialAd) {
        interstitialAd->destroy();
        interstitialAd.reset();
    }
    const std::string& keyword = deploymentSettings().adRequestKeyword;
    if (_adUnitId.empty() || keyword.empty()) {
        Log::info("Direct adverts are off: the deployment settings give no ad unit id or keyword.");
        return;
    }
    Log::info("Loading the interstitial ad.");
    AdRequest request;
    request.addKeyword(keyword);
    // The callback holds only a weak pointer. A shared one would keep the token alive after the
    // object is gone, and lock() would then hand out a dangling pointer.
    std::weak_ptr<DirectInterstitial*> alive = alive_;
    InterstitialAd::load(_adUnitId, request, [alive](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
        if (auto self = alive.lock()) {
            (*self)->onLoaded(std::move(ad), error);
        } else if (ad) {
            Log::info("Interstitial ad loaded after its screen closed; destroyed.");
            ad->destroy();
        }
    });
}

void DirectInterstitial::onLoaded(std::shared_ptr<InterstitialAd> ad, const std::optional<AdError>& error) {
    if (!ad || error) {
        Log::error("interstitial ad failed to load an ad with error : " + (error ? error->message : std::string()));
        return;
    }
    Log::info("Interstitial ad loaded with response : " + ad->getResponseInfo().toString());
    interstitialAd = std::move(ad);
}

void DirectInterstitial::show() {
    if (!interstitialAd || !interstitialAd->canShowAd()) {
        Log::error("Interstitial ad is not ready yet.");
        return;
    }
    Log::info("Showing interstitial ad.");
    if (!interstitialAd->show()) Log::error("Interstitial ad could not be shown.");
}

// Other paths do nothing, and so does Direct without an object.
void showInterstitial(AdPath path, DirectInterstitial* direct) {
    if (path == AdPath::Package)
        AdMediation::showInterstitial();
    else if (path == AdPath::Direct && direct)
        direct->show();
}

}  // namespace discup
