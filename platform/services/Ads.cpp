#include "platform/services/Ads.h"

#include <limits>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/services/AdsKeys.h"
#include "platform/services/ServiceLoop.h"
#include "platform/services/Services.h"
#include "platform/services/TimeStamps.h"
#include "platform/store/Prefs.h"

namespace discup {
namespace {

// The house network's pace: no advert during the first two matches, one per three minutes.
constexpr int kMatchesBeforeAdverts = 2;
constexpr double kSecondsBetweenAdverts = 180.0;
// A local advert takes about a third of a second to load (frames at 60 a second).
constexpr int kLoadFrames = 20;

// AdMob's error codes, kept for familiarity.
constexpr int kInternalError = 0;
constexpr int kInvalidRequest = 1;
constexpr int kNoFill = 3;

struct LocalState {
    AdPresenter* presenter = nullptr;
    std::vector<HouseCard> cards;
    std::function<bool(const std::string&)> isMatchScene;
    std::function<std::string()> runningTheme;
    std::size_t nextCard = 0;  // where the cards' turn goes on
    long lastLoadCount = -1;
    bool mediationInitialized = false;
    bool consentUpdated = false;
    long advertsShown = 0;
    // Seconds of play since the last advert; read from the store at the first use in a run.
    std::optional<double> sinceLastAdvert;
    AdErrorCallback pendingForm;  // a form shown while the game's own screen was up
    bool formOnScreen = false;
    LocalAds::Failures failures;
};
LocalState& local() {
    static LocalState s;
    return s;
}

// Posts the callback instead of calling it, so the caller's own code finishes before it hears the
// result. An empty callback is dropped.
void later(AdErrorCallback callback, std::optional<AdError> error, int frames = 1) {
    if (!callback) return;
    ServiceLoop::post([callback = std::move(callback), error = std::move(error)] { callback(error); }, frames);
}

// One-shot: reading a planned failure clears it, so the next try goes through.
bool takeFailure(bool& flag) { return std::exchange(flag, false); }

std::int32_t storedNow() { return stamps::storedForm(Clock::nowUtc()); }

// The seconds since the last advert, by its stored stamp: none stored, as long ago as need be. A
// stamp more than one interval ahead is a clock that was wrong: it is renewed now.
double secondsSinceStoredAdvert() {
    if (!Prefs::hasKey(adsKeys::LastAdvertTime)) return std::numeric_limits<double>::infinity();
    const std::int32_t now = storedNow();
    const std::int64_t since = stamps::elapsed(Prefs::getInt(adsKeys::LastAdvertTime), now);
    if (stampAge(since, static_cast<std::int64_t>(kSecondsBetweenAdverts)) != StampAge::Ahead)
        return static_cast<double>(since);
    Log::error("The last advert's time lies ahead of the clock; counted from now");
    Prefs::setInt(adsKeys::LastAdvertTime, now);
    return 0.0;
}

double& sinceLastAdvert() {
    LocalState& s = local();
    if (!s.sinceLastAdvert) s.sinceLastAdvert = secondsSinceStoredAdvert();
    return *s.sinceLastAdvert;
}

// The next card in turn that does not promote the theme the player is in (the next in turn when
// every card does). There is at least one card.
const HouseCard& nextCard() {
    LocalState& s = local();
    const std::string here = s.runningTheme ? s.runningTheme() : std::string();
    const std::size_t n = s.cards.size();
    std::size_t pick = s.nextCard % n;
    for (std::size_t k = 0; k < n; ++k)
        if (s.cards[(s.nextCard + k) % n].look != here) {
            pick = (s.nextCard + k) % n;
            break;
        }
    s.nextCard = pick + 1;
    return s.cards[pick];
}

// A stored number outside 0 to 3, such as 7, is not taken as a status and reads as Unknown.
ConsentStatus storedStatus() {
    const int v = Prefs::getInt(adsKeys::ConsentStatus);
    return v >= 0 && v <= 3 ? static_cast<ConsentStatus>(v) : ConsentStatus::Unknown;
}

// Puts a house card on screen through the presenter; false when it cannot be shown now.
bool showHouseAdvert() {
    LocalState& s = local();
    if (!LocalAds::advertReady()) return false;
    const HouseCard& card = nextCard();
    ++s.advertsShown;
    s.sinceLastAdvert = 0.0;
    Prefs::setInt(adsKeys::LastAdvertTime, storedNow());
    Log::info("House advert shown: " + card.title);
    s.presenter->openAdvert(card, [] { Log::info("House advert closed."); });
    return true;
}

// Needs a presenter that can present now; both callers check. Either answer is stored as Obtained,
// and onDismissed goes through later() once the player has chosen.
void openConsentForm(AdErrorCallback onDismissed) {
    LocalState& s = local();
    s.formOnScreen = true;
    s.presenter->openConsentForm([onDismissed = std::move(onDismissed)](bool personalised) {
        local().formOnScreen = false;
        Prefs::setInt(adsKeys::ConsentStatus, static_cast<int>(ConsentStatus::Obtained));
        Log::info(personalised ? "Consent form answered: personalised adverts"
                               : "Consent form answered: non-personalised adverts");
        later(onDismissed, std::nullopt);
    });
}

}  // namespace

// --- ad-mediation package -------------------------------------------------------------------

void AdMediation::setUserConsent(bool personalised) {
    Prefs::setInt(adsKeys::MediationConsent, personalised ? 1 : 0);
    Log::info(std::string("Ad mediation: user consent recorded, personalised: ") + (personalised ? "yes" : "no"));
}

bool AdMediation::wasUserConsentRecorded() { return Prefs::hasKey(adsKeys::MediationConsent); }

void AdMediation::initialize() {
    if (local().mediationInitialized) return;
    local().mediationInitialized = true;
    Log::info("Ad mediation: initialised (house network)");
}

void AdMediation::showInterstitial() {
    Log::info("Ad mediation: show interstitial");
    if (!local().mediationInitialized || !showHouseAdvert()) Log::info("Ad mediation: no interstitial ready");
}

// --- consent ----------------------------------------------------------------------------------

void ConsentInformation::update(const ConsentRequestParameters& parameters, AdErrorCallback onUpdated) {
    if (takeFailure(local().failures.consentUpdate)) {
        later(std::move(onUpdated), AdError{kInternalError, "Consent information could not be updated."});
        return;
    }
    // The local form asks everyone (as for a player in a region that needs consent), except
    // under-age players, for whom no personalised advert is ever served.
    ConsentStatus status = storedStatus();
    // Under-age overrides even a stored Obtained. Otherwise only Unknown changes, to Required, so
    // an earlier answer survives a new update.
    if (parameters.tagForUnderAgeOfConsent)
        status = ConsentStatus::NotRequired;
    else if (status == ConsentStatus::Unknown)
        status = ConsentStatus::Required;
    Prefs::setInt(adsKeys::ConsentStatus, static_cast<int>(status));
    local().consentUpdated = true;
    later(std::move(onUpdated), std::nullopt);
}

// Stays true after an answer, so the player can open the form again and choose anew.
bool ConsentInformation::isConsentFormAvailable() {
    return local().consentUpdated && storedStatus() != ConsentStatus::NotRequired;
}

ConsentStatus ConsentInformation::consentStatus() { return storedStatus(); }

void ConsentForm::load(std::function<void(std::shared_ptr<ConsentForm>, std::optional<AdError>)> onLoaded) {
    if (!onLoaded) return;
    std::optional<AdError> error;
    if (takeFailure(local().failures.formLoad))
        error = AdError{kInternalError, "The consent form could not be loaded."};
    else if (!local().consentUpdated)
        error = AdError{kInvalidRequest, "Consent information was not updated."};
    auto form = error ? nullptr : std::make_shared<ConsentForm>();
    ServiceLoop::post([onLoaded = std::move(onLoaded), form, error] { onLoaded(form, error); });
}

void ConsentForm::show(AdErrorCallback onDismissed) {
    LocalState& s = local();
    std::optional<AdError> error;
    // A used form is refused before takeFailure() runs, so a planned failure is kept for a form
    // that has not been shown.
    if (used_)
        error = AdError{kInvalidRequest, "This consent form was already shown."};
    else if (takeFailure(s.failures.formShow))
        error = AdError{kInternalError, "The consent form could not be shown."};
    else if (!s.presenter)
        error = AdError{kInternalError, "No consent form can be presented here."};
    else if (s.formOnScreen)
        error = AdError{kInvalidRequest, "A consent form is already on screen."};
    // Used up even when showing fails: another try needs a newly loaded form.
    used_ = true;
    if (error) {
        later(std::move(onDismissed), error);
        return;
    }
    // A form that waits was never on screen: it gives way to this later one (the screen that
    // showed it may be gone, and the player answers one form, not two).
    if (s.pendingForm)
        later(std::exchange(s.pendingForm, nullptr),
              AdError{kInvalidRequest, "A later consent form was shown in this one's place."});
    if (s.presenter->canPresent() && !s.presenter->open())
        openConsentForm(std::move(onDismissed));
    else
        s.pendingForm = std::move(onDismissed);
}

// --- interstitials ----------------------------------------------------------------------------

std::string ResponseInfo::toString() const {
    return "{ \"Response ID\": \"" + responseId + "\", \"Mediation Adapter Class Name\": \"" + adapter + "\" }";
}

void InterstitialAd::load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded) {
    if (!onLoaded) return;
    (void)request;  // the house network serves its own cards whatever the keywords
    // These checks run when the load is delivered, kLoadFrames on, so they judge the state of that
    // moment. An empty id or a lack of adverts therefore reaches the caller as late as a success
    // does.
    auto deliver = [onLoaded = std::move(onLoaded), adUnitId] {
        std::optional<AdError> error;
        if (takeFailure(local().failures.interstitialLoad))
            error = AdError{kInternalError, "Internal error."};
        else if (adUnitId.empty())
            error = AdError{kInvalidRequest, "Invalid ad unit id."};
        else if (!LocalAds::advertReady())
            error = AdError{kNoFill, "No fill."};
        if (error) {
            onLoaded(nullptr, error);
            return;
        }
        auto ad = std::make_shared<InterstitialAd>();
        // The id carries the number the next advert would have: house-1 while none was shown.
        // Adverts loaded with no show between them share it.
        ad->response_ = {"house-" + std::to_string(local().advertsShown + 1), "HouseAdNetwork"};
        ad->loadedAtShowCount_ = local().advertsShown;
        onLoaded(ad, std::nullopt);
    };
    ServiceLoop::post(std::move(deliver), kLoadFrames);
}

bool InterstitialAd::canShowAd() const {
    // An advert expires when the network served another one since it loaded (its pace).
    return !shown_ && !destroyed_ && loadedAtShowCount_ == local().advertsShown && LocalAds::advertReady();
}

// On false shown_ stays unset, so the same advert may be tried again later.
bool InterstitialAd::show() {
    if (!canShowAd() || !showHouseAdvert()) return false;
    shown_ = true;
    return true;
}

void InterstitialAd::destroy() { destroyed_ = true; }

// --- controls of the local forms ----------------------------------------------------------------

void LocalAds::setPresenter(AdPresenter* presenter) { local().presenter = presenter; }
void LocalAds::setHouseCards(std::vector<HouseCard> cards) { local().cards = std::move(cards); }
bool LocalAds::mediationInitialized() { return local().mediationInitialized; }
AdPresenter* LocalAds::presenter() { return local().presenter; }

void LocalAds::setRunningTheme(std::function<std::string()> look) { local().runningTheme = std::move(look); }

void LocalAds::setMatchScenePredicate(std::function<bool(const std::string&)> isMatchScene) {
    local().isMatchScene = std::move(isMatchScene);
}

int LocalAds::matchesPlayed() { return Prefs::getInt(adsKeys::MatchesPlayed); }

bool LocalAds::advertReady() {
    const LocalState& s = local();
    return matchesPlayed() > kMatchesBeforeAdverts && s.presenter && !s.cards.empty() && !s.presenter->open() &&
           sinceLastAdvert() >= kSecondsBetweenAdverts;
}

long LocalAds::advertsShown() { return local().advertsShown; }
double LocalAds::secondsSinceLastAdvert() { return sinceLastAdvert(); }
LocalAds::Failures& LocalAds::failures() { return local().failures; }

void LocalAds::frame() {
    LocalState& s = local();
    if (s.sinceLastAdvert) *s.sinceLastAdvert += Time::unscaledDeltaTime();
    const long loads = SceneManager::loadCount();
    if (loads != s.lastLoadCount) {
        s.lastLoadCount = loads;
        if (s.isMatchScene && s.isMatchScene(SceneManager::activeSceneName())) {
            Prefs::updateInt(adsKeys::MatchesPlayed,
                             [](int played) { return played < std::numeric_limits<int>::max() ? played + 1 : played; });
        }
    }
    if (s.presenter) s.presenter->frame();
    if (s.pendingForm && s.presenter && s.presenter->canPresent() && !s.presenter->open())
        openConsentForm(std::exchange(s.pendingForm, nullptr));
}

// Drops the presenter, the scene test and a waiting form as well; what is stored in Prefs stays.
void LocalAds::reset() { local() = LocalState{}; }

}  // namespace discup
