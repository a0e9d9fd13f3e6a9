#pragma once
// The advertising side as the game calls it: the ad-mediation package (fire-and-forget
// interstitials) and the advertising SDK's interstitials that a screen loads and shows itself.
// The local forms only log what was asked, one information line per call; nothing is shown.
#include <string>

namespace discup {

class AdMediation {
public:
    // Shows an interstitial if one is ready, else nothing; returns at once, no completion callback.
    static void showInterstitial();
};

class Advertising {
public:
    // Asks for an interstitial of ad unit `adUnitId` to be loaded for a later show.
    static void loadInterstitial(const std::string& adUnitId);
    // Shows the interstitial loaded for `adUnitId`, if it is ready; returns at once.
    static void showInterstitial(const std::string& adUnitId);
};

}  // namespace discup
