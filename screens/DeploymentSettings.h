#pragma once
// Settings that differ per release of the game: the three web pages the menus open. Addresses are
// passed to the platform as addresses (WebPage::open), never through a shell.
#include <string_view>

namespace discup {

struct DeploymentSettings {
    std::string_view privacyPolicyPage;  // "PrivacyPolicy" button
    std::string_view storePage;          // "RateUs": the game's page in the app store
    std::string_view developerPage;      // "moreApps": the developer's page in the app store
};

inline constexpr DeploymentSettings kDeployment{
    "https://discup.example.org/privacy",
    "https://discup.example.org/store/discup",
    "https://discup.example.org/store/developer",
};

}  // namespace discup
