// The consent pop-up of the first scene and the main menu's consent-form flow, on the real scenes.
#include <string>
#include <vector>

#include "ads/gdprshowing.h"
#include "platform/services/Ads.h"
#include "platform/services/ServiceLoop.h"
#include "teams/DemoMatch.h"
#include "tests/screens/ScreenFixture.h"

namespace discup::test {
namespace {

// Runs the real menu scene against an emptied store. The helpers read what is on screen and what
// was logged, so the tests can follow the order of pop-up, consent form and adverts.
class Consent : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        store->deleteAll();  // a first run: nothing answered yet
    }
    // Looks among inactive objects too, because a hidden pop-up is still in the scene.
    // activeInHierarchy also turns false when only a parent is switched off.
    bool popupShown() {
        GameObject* p = scene().findIncludingInactive("gdprpopup");
        return p && p->activeInHierarchy();
    }
    // The form is recognised by its consent button.
    bool formShown() { return scene().find("ConsentFormConsent") != nullptr; }
    // The pop-up answered, the consent form not yet: the form comes first.
    void popupAnswered() {
        // Stores what a personalised choice leaves behind: "PA#1" is 0 after PERSONAL and 1 after
        // NONPERSONAL.
        Prefs::setInt("opened", 1);
        Prefs::setInt("PA#1", 0);
    }
    // Index of the first log line equal to `line`, or -1.
    int at(const std::string& line) const {
        // Matches whole lines. Comparing two results shows which line was logged first.
        for (std::size_t i = 0; i < log.size(); ++i)
            if (log[i] == line) return static_cast<int>(i);
        return -1;
    }
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.rfind("[error]", 0) == 0) out.push_back(l);
        return out;
    }
};

TEST_F(Consent, ThePopupIsOfferedOnTheFirstRunOnly) {
    open("Menu");
    EXPECT_TRUE(popupShown());
    // The store is written once a second has passed: nothing at 0.9 s, "opened" at 1.05 s.
    runFor(0.9);
    EXPECT_FALSE(Prefs::hasKey("opened"));
    runFor(0.15);
    EXPECT_EQ(Prefs::getInt("opened"), 1) << "offered, answered or not";
    EXPECT_TRUE(popupShown()) << "up until a choice is made";

    // A second run, without a choice in the first: no pop-up, no consent, no package adverts.
    nextRun();
    EXPECT_FALSE(popupShown());
    runFor(1.5);
    EXPECT_FALSE(popupShown());
    EXPECT_FALSE(Prefs::hasKey("PA#1"));
    // The package starts only from a recorded choice, and "opened" alone is none.
    EXPECT_FALSE(LocalAds::mediationInitialized());
    ASSERT_TRUE(formShown()) << "the consent form comes as on every visit while it is required";
    tap("ConsentFormConsent");
    runFor(0.5);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(Consent, AStoredOpenedHidesThePopupWhateverWasChosen) {
    struct Case {
        const char* store;
        std::vector<std::pair<const char*, int>> keys;
        bool shownAtStart, shownLater;
    } cases[] = {
        {"a first run", {}, true, true},
        {"offered, never answered", {{"opened", 1}}, false, false},
        {"answered", {{"opened", 1}, {"PA#1", 1}}, false, false},
        // Neither 0 nor 1 (a damaged value): up at start, gone when the second has passed.
        {"opened 2", {{"opened", 2}}, true, false},
    };
    for (const Case& c : cases) {
        // All cases share one fixture, so each has to start from an empty store.
        store->deleteAll();
        for (auto [key, value] : c.keys) Prefs::setInt(key, value);
        open("Menu");
        EXPECT_EQ(popupShown(), c.shownAtStart) << c.store;
        runFor(1.5);
        EXPECT_EQ(popupShown(), c.shownLater) << c.store;
        // The damaged value 2 is also overwritten with 1, so the next run would not show the
        // pop-up.
        EXPECT_EQ(Prefs::getInt("opened"), 1) << c.store;
    }
}

TEST_F(Consent, AChoiceBeforeTheSecondIsOverKeepsThePopupHidden) {
    open("Menu");
    runFor(0.1);
    tap("NONPERSONAL");
    // The choice acts half a second after the tap, at about 0.6 s, still ahead of the one-second
    // mark that stores "opened".
    runFor(0.6);
    ASSERT_FALSE(popupShown());
    runFor(0.5);  // the second passes and "opened" is stored
    EXPECT_EQ(Prefs::getInt("opened"), 1);
    EXPECT_FALSE(popupShown()) << "an answered pop-up does not come back";
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(Prefs::getInt("PA#1", -1), 1);
}

TEST_F(Consent, TheLanguageChooserTakesNoPressWhileThePopupOrTheFormIsUp) {
    // Opens the chooser's list and picks its second language, with presses as a player's.
    auto pickSecondLanguage = [this] {
        const Dropdown& chooser = *scene().find("LangDropDown")->getComponent<Dropdown>();
        // Both rectangles are worked out before the first press, so the option's place is taken
        // while the list is still closed.
        for (const PixelRect& r : {chooser.headerRect(), chooser.optionRect(1)}) {
            const glm::vec2 at = r.min + r.size * 0.5f;
            // Raw presses at screen positions, rather than a tap on a named object, let whatever
            // lies on top catch them. Press and release fall in separate frames, and the pause
            // gives the list time to open.
            frames(1, 1.0 / 60.0, [&] { InputState::get().mouseButton(0, true, at); });
            frames(1, 1.0 / 60.0, [&] { InputState::get().mouseButton(0, false, at); });
            runFor(0.2);
        }
    };
    open("Menu");
    runFor(1.3);
    pickSecondLanguage();
    EXPECT_FALSE(Prefs::hasKey("_language")) << "beneath the pop-up";
    EXPECT_TRUE(popupShown());
    tap("PERSONAL");
    runFor(0.6);
    ASSERT_TRUE(formShown());
    pickSecondLanguage();
    EXPECT_FALSE(Prefs::hasKey("_language")) << "beneath the form";
    // A closed list shows that even the press on the header did not get through.
    EXPECT_FALSE(scene().find("LangDropDown")->getComponent<Dropdown>()->expanded);
    EXPECT_TRUE(formShown());

    tap("ConsentFormConsent");
    runFor(0.1);
    pickSecondLanguage();
    EXPECT_EQ(Prefs::getString("_language"), "es") << "once both are answered the chooser works";
    EXPECT_FALSE(popupShown());
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// Neither tap cancels the other. The first, at 0.1 s, acts at about 0.6 s and stores 0; the
// second, at 0.5 s, acts at about 1.0 s and stores 1. The package is started by the first choice,
// and the second adds no further start.
TEST_F(Consent, AChoiceActsHalfASecondLaterAndTwoChoicesApplyInTapOrder) {
    open("Menu");
    runFor(0.1);
    tap("PERSONAL");
    runFor(0.4);
    EXPECT_FALSE(Prefs::hasKey("PA#1"));
    tap("NONPERSONAL");  // still inside the first choice's half second
    runFor(0.1);
    EXPECT_EQ(Prefs::getInt("PA#1", -1), 0);
    EXPECT_FALSE(popupShown());
    runFor(0.5);
    EXPECT_EQ(Prefs::getInt("PA#1", -1), 1) << "the last choice wins";
    const int yes = at("[info] Ad mediation: user consent recorded, personalised: yes");
    const int no = at("[info] Ad mediation: user consent recorded, personalised: no");
    ASSERT_GE(yes, 0);
    // A later index in the log proves that the two consents were recorded in tap order.
    EXPECT_GT(no, yes);
    EXPECT_TRUE(LocalAds::mediationInitialized());
    EXPECT_EQ(countLogged("[info] Ad mediation: initialised (house network)"), 1) << "a second initialise is harmless";
}

TEST_F(Consent, ARunAfterARecordedConsentStartsThePackageWithoutThePopup) {
    popupAnswered();
    // Consent recorded before the menu opens, so the package must be running as soon as the scene
    // is up, with no wait.
    AdMediation::setUserConsent(false);
    open("Menu");
    EXPECT_TRUE(LocalAds::mediationInitialized());
    EXPECT_FALSE(popupShown());
}

TEST_F(Consent, TheFormWaitsForThePopupAndIsAnsweredOnce) {
    open("Menu");
    runFor(0.5);
    // The status is already known here, so it is the unanswered pop-up that holds the form back.
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Required);
    EXPECT_FALSE(formShown()) << "the game's own pop-up comes first";
    tap("PERSONAL");
    runFor(0.6);
    ASSERT_TRUE(formShown());
    // The menu beneath does not react to taps that land on the form.
    tap("egyptleague");
    EXPECT_FALSE(Prefs::hasKey("SoccerType"));
    tap("ConsentFormPrivacyPolicy");
    EXPECT_EQ(WebPage::opened().back(), deploymentSettings().privacyPolicyPage);
    // Reading the policy is not an answer, so the form stays up.
    EXPECT_TRUE(formShown());

    tap("ConsentFormDoNotConsent");
    runFor(0.2);
    EXPECT_FALSE(formShown());
    // 3 is the stored status for consent obtained; it is what keeps the form away on later visits.
    EXPECT_EQ(Prefs::getInt("ads.consentStatus"), 3);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(logged("[info] Consent form answered: non-personalised adverts"));
    EXPECT_TRUE(errors().empty()) << errors().front();
    runFor(1.0);
    EXPECT_FALSE(formShown()) << "the fresh form loaded after the answer is not shown again";

    // The menu works as before.
    runFor(1.0);
    tap("egyptleague");
    runFor(1.1);
    EXPECT_EQ(sceneName(), "Menuegypt");

    // Later visits find consent obtained and show nothing.
    open("Menu");
    runFor(1.0);
    EXPECT_FALSE(formShown());
}

TEST_F(Consent, TheMenusDemoWaitsForTheConsentAnswers) {
    open("Menu");
    // 35 s is longer than the 30 s of idle time that would start the demo. The same wait is
    // repeated with the form up, since either question must hold the demo back.
    runFor(35.0);
    EXPECT_EQ(sceneName(), "Menu");
    EXPECT_TRUE(popupShown());
    tap("PERSONAL");
    runFor(0.6);
    ASSERT_TRUE(formShown());
    runFor(35.0);
    EXPECT_EQ(sceneName(), "Menu");
    tap("ConsentFormConsent");
    runFor(DemoMatch::idleSeconds + 1.0);
    EXPECT_TRUE(DemoMatch::running()) << "once answered, the menu's idle demo comes as before";
    // Leaves the demo and gives the scene change a frame, so the test does not finish inside a
    // running match.
    DemoMatch::end();
    frames(1);
}

// Each step of the flow, update, load and show, is made to fail in turn through a pointer to its
// failure flag. The flow has to stop there with that step's one error, normal game time and a menu
// that still reacts.
TEST_F(Consent, AnErrorOfTheFormFlowEndsItForThisVisitAndTheMenuWorks) {
    struct Case {
        const char* what;
        bool LocalAds::Failures::*failure;
        const char* error;
    } cases[] = {
        {"update", &LocalAds::Failures::consentUpdate, "[error] Consent information could not be updated."},
        {"load", &LocalAds::Failures::formLoad, "[error] The consent form could not be loaded."},
        {"show", &LocalAds::Failures::formShow, "[error] The consent form could not be shown."},
    };
    for (const Case& c : cases) {
        store->deleteAll();
        popupAnswered();
        // errors() reads the whole log, so lines of the previous case would spoil the exact
        // comparison.
        log.clear();
        LocalAds::failures().*c.failure = true;
        open("Menu");
        runFor(1.2);
        EXPECT_EQ(errors(), std::vector<std::string>{c.error}) << c.what;
        EXPECT_FALSE(formShown()) << c.what;
        EXPECT_EQ(Time::timeScale(), 1.0f) << c.what;
        tap("MexicoLeague");
        runFor(1.1);
        EXPECT_EQ(sceneName(), "MenuMexico") << c.what;
    }
}

TEST_F(Consent, AFormIsShownOnceAndNeverOverAnother) {
    popupAnswered();
    open("Menu");
    runFor(0.2);
    ASSERT_TRUE(formShown());  // the menu's own form
    std::vector<std::string> answers;
    auto note = [&](std::optional<AdError> e) { answers.push_back(e ? e->message : "none"); };
    std::shared_ptr<ConsentForm> form;
    // The form arrives through a callback in a later frame, hence the frame before it is checked.
    ConsentForm::load([&](std::shared_ptr<ConsentForm> f, std::optional<AdError>) { form = std::move(f); });
    frames(1);
    ASSERT_NE(form, nullptr);
    // The first call fails because the menu's form is on screen, yet it uses this form up: the
    // second call reports that it was already shown.
    form->show(note);
    form->show(note);
    frames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"A consent form is already on screen.",
                                                 "This consent form was already shown."}));
    int forms = 0;
    // Destroyed objects can still be in the list, so they are left out of the count.
    for (const auto& o : scene().objects()) forms += o->name() == "ConsentFormConsent" && !o->destroyed();
    EXPECT_EQ(forms, 1);
}

TEST_F(Consent, NoFormWhenConsentIsNotRequired) {
    popupAnswered();
    // 1 is the stored status for consent not required; the flow must leave it as it is.
    Prefs::setInt("ads.consentStatus", 1);
    open("Menu");
    runFor(1.2);
    EXPECT_FALSE(formShown());
    EXPECT_EQ(Prefs::getInt("ads.consentStatus"), 1);
}

TEST_F(Consent, BadStoredStatusCountsAsNotYetKnown) {
    popupAnswered();
    // 77 is no known status. The flow asks afresh and stores 2, consent required, so the form
    // comes up.
    Prefs::setInt("ads.consentStatus", 77);
    open("Menu");
    runFor(0.2);
    EXPECT_TRUE(formShown());
    EXPECT_EQ(Prefs::getInt("ads.consentStatus"), 2);
}

TEST_F(Consent, AnswersThatArriveAfterTheMenuWasLeftTouchNothingOfIt) {
    popupAnswered();
    open("Menu");  // the update is asked for in this frame; its answer comes later
    // Makes sure an answer is really outstanding when the scene changes; otherwise the checks
    // below would prove nothing.
    ASSERT_GT(ServiceLoop::pending(), 0u);
    open("Menuegypt");
    runFor(0.5);
    EXPECT_FALSE(formShown()) << "the unloaded menu's flow went no further";
    EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace discup::test
