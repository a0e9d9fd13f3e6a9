#include "platform/services/Ads.h"

#include "platform/core/Log.h"

namespace discup {

void AdMediation::showInterstitial() { Log::info("Ad mediation: show interstitial"); }

void Advertising::loadInterstitial(const std::string& adUnitId) {
    Log::info("Advertising: load interstitial " + adUnitId);
}

void Advertising::showInterstitial(const std::string& adUnitId) {
    Log::info("Advertising: show interstitial " + adUnitId);
}

}  // namespace discup
