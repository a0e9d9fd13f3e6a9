#pragma once
// The stored keys of a player who answered the consent pop-up and the consent form. Tests that
// are about other screens store them, so that neither shows on top of the first scene.
#include <utility>

namespace discup::test {

inline constexpr std::pair<const char*, int> kConsentAnswered[] = {
    {"opened", 1}, {"PA#1", 0}, {"ads.consentStatus", 3}};

}  // namespace discup::test
