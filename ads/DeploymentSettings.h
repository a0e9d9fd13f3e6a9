#pragma once
// Settings that differ per release of the game, read at start from the shipped file
// "deployment.cfg" beside the program (Resources): the three web pages the menus open, the interstitial ad units of
// the world and WorldCupTow screens, the advert request keyword and the push app id.
//
// The file holds "name = value" lines; '#' starts a comment line. Every value is checked: a
// missing or bad one logs an error and stays empty, which turns off what needs it (that page,
// those adverts, push), and the game plays on.
#include <string>
#include <string_view>

#include "state/Themes.h"

namespace discup {

struct DeploymentSettings {
    std::string privacyPolicyPage;    // https address; the menus' "PrivacyPolicy" and the consent pop-up
    std::string storePage;            // https address; "RateUs": the game's page in the app store
    std::string developerPage;        // https address; "moreApps": the developer's page in the app store
    std::string worldAdUnitId;        // "ca-app-pub-<16 digits>/<10 digits>"; MenuWorld, PauseManagerWorld
    std::string worldCupTowAdUnitId;  // the same form; the WorldCupTow menu and pause controller
    std::string adRequestKeyword;     // added to every direct advert's request; empty: no direct adverts
    std::string pushAppId;            // 36-character UUID text; empty: push is not started
    std::string relayServer;          // HOST:PORT of the online relay (optional); empty: online by address only

    // The unit of a theme's direct adverts; empty for AdUnit::None or when turned off.
    const std::string& adUnitId(AdUnit unit) const;

    // Reads and checks a settings text; `source` names it in the error lines.
    static DeploymentSettings parse(std::string_view text, std::string_view source);

    // The advertising SDK's publisher-and-unit form, 38 characters.
    static bool isAdUnitId(std::string_view id);
    // 8-4-4-4-12 hexadecimal digits.
    static bool isUuid(std::string_view id);
    // An https address without spaces or control characters.
    static bool isSecureAddress(std::string_view address);
    // HOST:PORT: a host name or IPv4 address and a port 1..65535.
    static bool isRelayAddress(std::string_view address);
    // 1 to 64 letters, digits, spaces, '-' or '_'.
    static bool isKeyword(std::string_view keyword);
};

// The settings in force (all empty until loadDeploymentSettings or setDeploymentSettings).
const DeploymentSettings& deploymentSettings();
// Reads "deployment.cfg" beside the program; a missing file logs an error and leaves all empty.
void loadDeploymentSettings();
void setDeploymentSettings(DeploymentSettings settings);

}  // namespace discup
