// A first run of the whole program, headless, from the first scene: the consent pop-up, the
// consent form, a match started from a themed menu and left through the pause page.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "tests/support/RunProgram.h"

namespace discup::test {
namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(AdsEndToEnd, AFirstRunAsksForConsentThenPlaysAWorldMatchAndLeavesIt) {
    TempDir dir("ads-first-run");
    dir.write("s.txt",
              "1.2 tap PERSONAL\n"            // the pop-up of the first scene
              "2.5 tap ConsentFormConsent\n"  // the consent form that follows it
              "3.5 tap worldLeague\n"         // → MenuWorld after 1 s
              "6.2 tap gameMode_1World\n"     // past its start-up second; no advert yet
              "7.6 tap Btn-Start\n"           // → GameWorld after 0.5 s
              "9.0 key P\n"
              "9.5 tap ConfigWorldBtn\n");  // leave for the configuration
    // Run from another folder: the settings are found beside the program, not in the working one.
    auto r = runProgram({"--headless", "--run-seconds", "11", "--seed", "2", "--prefs", dir.file("p.sqlite3"),
                         "--script", dir.file("s.txt"), "--dump-state", dir.file("d.json")},
                        dir.file("err.txt"), "cd / && ");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const auto dump = readJson(dir.file("d.json"));
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"], "ConfigWorld") << r.errors;

    const char* const steps[] = {
        "[info] Push notifications are not available on this platform.",
        "[info] Ad mediation: user consent recorded, personalised: yes",
        "[info] Ad mediation: initialised (house network)",
        "[info] Consent form answered: personalised adverts",
        "[info] Loading the interstitial ad.",                                 // MenuWorld, when its lock opens
        "[error] interstitial ad failed to load an ad with error : No fill.",  // a first match
        "[error] Interstitial ad is not ready yet.",
        "[info] Loading the interstitial ad.",  // PauseManagerWorld, when created
        "[error] interstitial ad failed to load an ad with error : No fill.",
        "[info] Game is Paused...",
        "[error] Interstitial ad is not ready yet.",
        "[info] Unpause",
    };
    const auto log = lines(r.errors);
    std::size_t at = 0;
    for (const char* step : steps) {
        while (at < log.size() && log[at] != step) ++at;
        ASSERT_LT(at, log.size()) << "missing, or out of order: " << step << "\n" << r.errors;
        ++at;
    }
    EXPECT_EQ(unexpectedErrors(r.errors), "");
    EXPECT_EQ(r.errors.find("Deployment settings"), std::string::npos) << r.errors;

    Log::setQuiet(true);
    PrefsStore store(dir.file("p.sqlite3"));
    EXPECT_EQ(store.getInt("opened"), 1);
    EXPECT_EQ(store.getInt("PA#1", -1), 0);
    EXPECT_EQ(store.getInt("ads.consentStatus"), 3);
    EXPECT_EQ(store.getInt("ads.matchesPlayed"), 1);
}

}  // namespace
}  // namespace discup::test
