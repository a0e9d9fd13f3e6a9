#pragma once
// The keys the advertising services keep in the store (state/StoredKeys.h lists them with the
// game's own).

namespace discup::adsKeys {
inline constexpr const char* ConsentStatus = "ads.consentStatus";        // 0..3, ConsentStatus
inline constexpr const char* MediationConsent = "ads.mediationConsent";  // 1 personalised, 0 not
inline constexpr const char* MatchesPlayed = "ads.matchesPlayed";        // matches the network counted
// When the house network last showed an advert: Unix seconds in the stored form of
// platform/services/TimeStamps.h.
inline constexpr const char* LastAdvertTime = "ads.lastAdvertTime";
}  // namespace discup::adsKeys
