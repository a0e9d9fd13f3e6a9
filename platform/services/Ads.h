#pragma once
// The advertising side as the game calls it, in the shape of a phone's SDKs:
//  - AdMediation, the ad-mediation package: records the player's consent, starts its networks
//    and shows an interstitial on request, fire-and-forget;
//  - the advertising SDK: consent information and the consent form (ConsentInformation,
//    ConsentForm), and interstitials that a screen loads and shows itself (InterstitialAd).
// Every completion callback runs on the main thread at a later frame (ServiceLoop), never inside
// the call that asked for it.
//
// The local forms, used by the desktop build and the tests, are honest stand-ins: the consent
// status lives in the store under "ads.consentStatus" and the consent form is an in-game form;
// the adverts come from a house network whose full-screen cards show the game's own modes. What
// the player sees is drawn by an AdPresenter that the program registers.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace discup {

// An SDK error: a code and a message (the consent form's FormError, the advert's LoadAdError).
struct AdError {
    int code = 0;
    std::string message;
};
using AdErrorCallback = std::function<void(std::optional<AdError>)>;

class AdMediation {
public:
    // Records whether adverts may be personalised; kept across runs.
    static void setUserConsent(bool personalised);
    // True once a consent was recorded, in this run or an earlier one.
    static bool wasUserConsentRecorded();
    // Starts the package's networks; afterwards it serves adverts. A second call does nothing.
    static void initialize();
    // Shows an interstitial if one is ready, otherwise nothing; returns at once.
    static void showInterstitial();
};

// The consent status as the advertising SDK reports it (the numbers are the stored values).
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

class ConsentForm {
public:
    // Shows the form; `onDismissed` gets no error once the player answered it, or an error when
    // it cannot be shown (already shown once, another form on screen, no way to present it) or
    // when, while it waited for the game's own screen to close, a later form took its place.
    void show(AdErrorCallback onDismissed);
    static void load(std::function<void(std::shared_ptr<ConsentForm>, std::optional<AdError>)> onLoaded);

private:
    bool used_ = false;
};

class ConsentInformation {
public:
    // Refreshes the consent information; `onUpdated` gets an error or none.
    static void update(const ConsentRequestParameters& parameters, AdErrorCallback onUpdated);
    // Whether a form can be loaded; meaningful after a successful update.
    static bool isConsentFormAvailable();
    static ConsentStatus consentStatus();
};

struct AdRequest {
    std::set<std::string> keywords;
    AdRequest& addKeyword(const std::string& keyword) {
        keywords.insert(keyword);
        return *this;
    }
};

struct ResponseInfo {
    std::string responseId;
    std::string adapter;
    std::string toString() const;
};

class InterstitialAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
    // Loads an interstitial of ad unit `adUnitId`; `onLoaded` gets the advert, or none and an error.
    static void load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);

    // False once shown, destroyed or expired (the network may expire an advert to keep its pace).
    bool canShowAd() const;
    // Shows the advert when canShowAd(); returns whether it was shown.
    bool show();
    void destroy();
    ResponseInfo getResponseInfo() const { return response_; }

private:
    ResponseInfo response_;
    long loadedAtShowCount_ = 0;  // how many adverts the network had shown when this one loaded
    bool shown_ = false;
    bool destroyed_ = false;
};

// What the local house network can put on screen: one card, which the program registers
// (LocalAds::setHouseCards) and its presenter draws.
struct HouseCard {
    std::string title;  // for the log: "Try the World Cup"
    std::string look;   // which of the program's pictures backs it: "world", "egypt", ...
    std::string key;    // names its texts in the program's language table: "worldCup"
};

// Draws the local forms in the game's look; the program registers one. Both calls open a
// full-screen overlay that stays until the player answers or closes it.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // False while the game has a screen of its own up that a form must not cover; a form shown
    // then waits until this turns true.
    virtual bool canPresent() const { return true; }
    // The consent form with its two choices; `answered(personalised)` when one was taken.
    virtual void openConsentForm(std::function<void(bool personalised)> answered) = 0;
    // A house advert; `closed` when the player closed it.
    virtual void openAdvert(const HouseCard& card, std::function<void()> closed) = 0;
    virtual bool open() const = 0;
    // Called at the start of every frame: an overlay follows the running scene here.
    virtual void frame() {}
};

// Controls of the local forms that a phone build does not have.
class LocalAds {
public:
    static void setPresenter(AdPresenter* presenter);
    // The cards the house network shows, in turn; with none it has no advert to show.
    static void setHouseCards(std::vector<HouseCard> cards);
    // Whether the ad-mediation package was initialised in this run.
    static bool mediationInitialized();
    static AdPresenter* presenter();
    // The look of the theme the running scene belongs to ("world", "egypt", ...; empty outside
    // the themes): no house card of that look is shown, so that none promotes where the player is.
    static void setRunningTheme(std::function<std::string()> look);
    // The house network counts a match each time a scene it is told is a match scene loads.
    static void setMatchScenePredicate(std::function<bool(const std::string& scene)> isMatchScene);
    // Matches counted, kept under "ads.matchesPlayed"; no advert is ready while it is below 3.
    static int matchesPlayed();
    // Whether the house network would serve an advert now.
    static bool advertReady();
    static long advertsShown();
    // Seconds of play (real time while the game runs) since the last advert. Kept across runs as
    // the advert's time of day ("ads.lastAdvertTime"): a new run counts the time between by the
    // clock.
    static double secondsSinceLastAdvert();

    // Failures to simulate, for tests: the next calls of that kind fail with an error.
    struct Failures {
        bool consentUpdate = false;
        bool formLoad = false;
        bool formShow = false;
        bool interstitialLoad = false;
    };
    static Failures& failures();
    // Engine side, at the start of every frame: counts play time and match scenes, and opens a
    // consent form that waited for the game's own screen to close.
    static void frame();
    // Forgets the run's state: presenter, pacing, initialisation, failures (a new run, tests).
    static void reset();
};

}  // namespace discup
