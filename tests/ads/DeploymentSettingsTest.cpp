// The deployment settings file: read beside the program, every value checked; a bad value turns
// off what needs it and the game plays on. Also the push start-up that uses it.
#include <filesystem>
#include <string>

#include "ads/DeploymentSettings.h"
#include "ads/PushNotificationsStarter.h"
#include "platform/core/Resources.h"
#include "platform/services/Push.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/RunProgram.h"

namespace discup::test {
namespace {

// Eight lines that must parse without an error, with and without spaces around the equals sign.
// Tests below count on this length for their line numbers and on the first line being a comment.
const std::string kGood =
    "# a comment\n"
    "privacyPolicyPage = https://a.example/privacy\n"
    "storePage=https://a.example/store\n"
    "developerPage = https://a.example/dev\n"
    "worldAdUnitId = ca-app-pub-1234567890123456/1234567890\n"
    "worldCupTowAdUnitId = ca-app-pub-1234567890123456/0987654321\n"
    "adRequestKeyword = table soccer\n"
    "pushAppId = 5b0c3e9a-7d41-4f8e-9c2a-1e6f0b8d4a73\n";

// Rewrites the line from the first place the name occurs up to its line end, in a copy of the
// text. The name has to be present: if it is not, replace throws std::out_of_range.
std::string replaced(std::string text, const std::string& name, const std::string& value) {
    const std::size_t at = text.find(name);
    const std::size_t end = text.find('\n', at);
    return text.replace(at, end - at, name + " = " + value);
}

class Deployment : public ScreenTest {};

TEST_F(Deployment, TheShippedFileIsFoundBesideTheProgramAndIsValid) {
    ASSERT_TRUE(std::filesystem::exists(Resources::dir() + "/deployment.cfg")) << Resources::dir();
    // Drops what the fixture logged while starting, so that an empty log speaks for the load
    // alone.
    log.clear();
    loadDeploymentSettings();
    EXPECT_TRUE(log.empty()) << log.front();
    const DeploymentSettings& s = deploymentSettings();
    // Pins the exact ids, so changing them in the shipped file means changing them here too.
    EXPECT_EQ(s.worldAdUnitId, "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(s.worldCupTowAdUnitId, "ca-app-pub-3940256099942544/4411468910");
    EXPECT_FALSE(s.adRequestKeyword.empty());
    EXPECT_TRUE(DeploymentSettings::isUuid(s.pushAppId));
}

TEST_F(Deployment, EveryBadValueIsReportedAndLeftEmpty) {
    const DeploymentSettings good = DeploymentSettings::parse(kGood, "t");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(good.storePage, "https://a.example/store");
    // Each value breaks one rule. A good ad unit id has 38 characters, 16 digits before the slash
    // and 10 after. The first bad one is a character short; the second has the right length with
    // 17 and 9 digits, so a length check alone would let it pass. The push ids are one character
    // short, have a plus sign for a hyphen, or contain a letter that is not hexadecimal.
    struct Case {
        const char* name;
        const char* value;
        // A pointer to the member lets one loop check whichever field the case spoils.
        std::string DeploymentSettings::*field;
    } cases[] = {
        {"privacyPolicyPage", "http://a.example/privacy", &DeploymentSettings::privacyPolicyPage},
        {"storePage", "https://a.example/a b", &DeploymentSettings::storePage},
        {"developerPage", "file:///etc/passwd", &DeploymentSettings::developerPage},
        {"worldAdUnitId", "ca-app-pub-1234567890123456/123456789", &DeploymentSettings::worldAdUnitId},  // 37
        {"worldAdUnitId", "ca-app-pub-12345678901234567/123456789", &DeploymentSettings::worldAdUnitId},
        {"worldCupTowAdUnitId", "ca-app-pub-1234567890123456~1234567890", &DeploymentSettings::worldCupTowAdUnitId},
        {"worldCupTowAdUnitId", "ca-app-pub-123456789012345x/1234567890", &DeploymentSettings::worldCupTowAdUnitId},
        {"adRequestKeyword", "", &DeploymentSettings::adRequestKeyword},
        {"adRequestKeyword", "a;DROP", &DeploymentSettings::adRequestKeyword},
        {"pushAppId", "5b0c3e9a-7d41-4f8e-9c2a-1e6f0b8d4a7", &DeploymentSettings::pushAppId},
        {"pushAppId", "5b0c3e9a+7d41-4f8e-9c2a-1e6f0b8d4a73", &DeploymentSettings::pushAppId},
        {"pushAppId", "5b0c3e9a-7d41-4f8e-9c2a-1e6f0b8d4g73", &DeploymentSettings::pushAppId},
    };
    for (const Case& c : cases) {
        log.clear();
        const DeploymentSettings s = DeploymentSettings::parse(replaced(kGood, c.name, c.value), "t");
        EXPECT_EQ(s.*c.field, "") << c.name << " = " << c.value;
        // Exactly one line: the spoiled value is reported once, and the seven other lines of the
        // text raise nothing.
        ASSERT_EQ(log.size(), 1u) << c.name << " = " << c.value;
        EXPECT_NE(log[0].find("[error] Deployment settings (t) line"), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(c.name), std::string::npos) << log[0];
        // Everything else stays in force.
        EXPECT_EQ(s.storePage.empty(), std::string(c.name) == "storePage") << c.name;
    }
}

TEST_F(Deployment, MissingUnknownRepeatedAndMalformedLinesAreReported) {
    log.clear();
    // The four lines are a good one, a repeat, one without an equals sign and one with an unknown
    // name. Settings that do not appear at all are reported without a line number, as pushAppId
    // shows.
    const DeploymentSettings s = DeploymentSettings::parse(
        "storePage = https://a.example/1\nstorePage = https://a.example/2\nnot a setting\nlanguage = en\n", "t");
    EXPECT_EQ(s.storePage, "https://a.example/1") << "the first value stays";
    EXPECT_TRUE(logged("[error] Deployment settings (t) line 2: storePage is set twice; the first value stays"));
    EXPECT_TRUE(logged("[error] Deployment settings (t) line 3: not a \"name = value\" line"));
    EXPECT_TRUE(logged("[error] Deployment settings (t) line 4: unknown setting \"language\""));
    EXPECT_TRUE(logged("[error] Deployment settings (t): pushAppId is missing; push notifications stay off"));
}

TEST_F(Deployment, AFileSavedWithAByteOrderMarkReadsAsWithout) {
    log.clear();
    // The comment line is cut off so that the mark stands directly before privacyPolicyPage. Were
    // it not skipped, it would become part of that name and the setting would be lost.
    const DeploymentSettings s = DeploymentSettings::parse("\xEF\xBB\xBF" + kGood.substr(kGood.find('\n') + 1), "t");
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(s.privacyPolicyPage, "https://a.example/privacy");
}

TEST_F(Deployment, AfterTwentyErrorLinesOneLineCountsTheRest) {
    std::string text = kGood;
    for (int i = 0; i < 1000; ++i) text += "bad line " + std::to_string(i) + "\n";
    log.clear();
    const DeploymentSettings s = DeploymentSettings::parse(text, "deployment.cfg");
    ASSERT_EQ(log.size(), 21u);
    EXPECT_EQ(log[19], "[error] Deployment settings (deployment.cfg) line 28: not a \"name = value\" line");
    EXPECT_EQ(log[20], "[error] \u2026 and 980 more errors in deployment.cfg");
    EXPECT_EQ(s.pushAppId, "5b0c3e9a-7d41-4f8e-9c2a-1e6f0b8d4a73") << "the good lines still count";
    log.clear();
    // Two bad lines stay below the cap, so each is logged and no count follows.
    DeploymentSettings::parse(kGood + "1\n2\n", "t");
    EXPECT_EQ(log.size(), 2u) << "no counting line below the cap";
}

TEST_F(Deployment, AMissingFileTurnsEverythingOffAndTheGamePlaysOn) {
    // The directory exists but holds no deployment.cfg, so the failure is the missing file and not
    // a missing directory.
    TempDir dir("deploy-missing");
    Resources::setDir(dir.path.string());
    loadDeploymentSettings();
    Resources::setDir("");
    EXPECT_EQ(countLogged("[error] Deployment settings: cannot read " + dir.file("deployment.cfg") +
                          "; web pages, adverts and push stay off"),
              1);
    registerGameScenes();  // the screens take their settings when built
    Prefs::setInt("ads.matchesPlayed", 5);
    // The checks from here on concern only what the screens log, not the failed load.
    log.clear();
    openMenu("MenuWorld");
    EXPECT_TRUE(logged("[info] Direct adverts are off: the deployment settings give no ad unit id or keyword."));
    tap("gameMode_1World");
    // The tap finds no advert, logs that and still has to lead on to ConfigWorld.
    EXPECT_TRUE(logged("[error] Interstitial ad is not ready yet."));
    runFor(1.1);
    EXPECT_EQ(sceneName(), "ConfigWorld");
    open("Menu");
    EXPECT_TRUE(logged("[info] Push notifications are off: the deployment settings give no app id."));
    // The missing app id is found first, so push start-up ends before it gets to the platform
    // message.
    EXPECT_FALSE(logged("[info] Push notifications are not available on this platform."));
}

TEST_F(Deployment, PushStartsOnceAndSaysItIsNotAvailableHere) {
    open("Menu");
    open("Menu");
    // The menu is opened twice in one run, but push start-up may report only once.
    EXPECT_EQ(countLogged("[info] Push notifications are not available on this platform."), 1);
}

}  // namespace
}  // namespace discup::test
