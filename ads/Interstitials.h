#pragma once
// The two ways a screen asks for an interstitial: through the ad-mediation package
// (fire-and-forget) or as a direct advert that the screen loaded itself from the advertising SDK.
#include <memory>
#include <string>

#include "platform/services/Ads.h"
#include "state/Themes.h"

namespace discup {

// The direct advert of one screen (the world and WorldCupTow menus and pause controllers). The
// load completion is guarded by a liveness token: one that arrives after the screen was unloaded
// touches nothing of it and destroys the orphaned advert.
class DirectInterstitial {
public:
    // `adUnitId` empty: the deployment settings turned these adverts off.
    explicit DirectInterstitial(std::string adUnitId);
    DirectInterstitial(const DirectInterstitial&) = delete;
    DirectInterstitial& operator=(const DirectInterstitial&) = delete;

    std::string _adUnitId;
    std::shared_ptr<InterstitialAd> interstitialAd;  // the loaded advert, or none

    // Destroys a held advert, then asks the SDK for a new one with the settings' keyword.
    void LoadInterstitialAd();
    // Shows the held advert, or logs "Interstitial ad is not ready yet." and returns.
    void show();

private:
    void onLoaded(std::shared_ptr<InterstitialAd> ad, const std::optional<AdError>& error);
    std::shared_ptr<DirectInterstitial*> alive_;
};

// Asks for an interstitial by `path`; `direct` serves the Direct path (may be null: none).
void showInterstitial(AdPath path, DirectInterstitial* direct);

}  // namespace discup
