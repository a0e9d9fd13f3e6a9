/*
 * Holds the clock source, page opener, quit and background flags and online override in one static
 * state, created at first use, that the static methods share. Without replacements, time comes
 * from the system clock, a valid web address counts as opened, and the build decides about online
 * play. Quit and background are only recorded here: callers have to ask for them.
 */
#include "platform/services/Services.h"

#include <chrono>

#include "platform/core/Log.h"

namespace discup {
namespace {
struct ServiceState {
    std::function<std::int64_t()> clock;
    std::function<bool(const std::string&)> opener;
    std::vector<std::string> opened;
    bool quit = false;
    bool background = false;
    std::optional<bool> onlineForced;
};
ServiceState& state() {
    static ServiceState s;
    return s;
}

bool isWebAddress(const std::string& a) {
    if (a.rfind("https://", 0) != 0 && a.rfind("http://", 0) != 0) return false;
    // Unsigned, so that UTF-8 bytes from 0x80 up pass instead of comparing as negative.
    for (unsigned char c : a)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}
}  // namespace

std::int64_t Clock::nowUtc() {
    if (state().clock) return state().clock();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::setSource(std::function<std::int64_t()> source) { state().clock = std::move(source); }

// With an interval of 180, an elapsed 180 is Due, 179 and -180 are NotYet, and -181 is Ahead.
StampAge stampAge(std::int64_t elapsed, std::int64_t interval) {
    if (elapsed >= interval) return StampAge::Due;
    if (elapsed < -interval) return StampAge::Ahead;
    return StampAge::NotYet;
}

bool WebPage::open(const std::string& address) {
    if (!isWebAddress(address)) {
        Log::error("Not a web address, not opened: " + address);
        return false;
    }
    // Recorded before the opener runs, so the list also holds addresses the opener then refuses.
    state().opened.push_back(address);
    Log::info("Opening web page: " + address);
    if (state().opener) return state().opener(address);
    return true;
}

void WebPage::setOpener(std::function<bool(const std::string&)> opener) { state().opener = std::move(opener); }
const std::vector<std::string>& WebPage::opened() { return state().opened; }

void Application::quit() { state().quit = true; }
bool Application::quitRequested() { return state().quit; }
void Application::resetQuit() { state().quit = false; }

void Application::setInBackground(bool background) {
    if (background == state().background) return;
    state().background = background;
    Log::info(background ? "Gone to the background" : "Back in the foreground");
}
bool Application::inBackground() { return state().background; }

void Application::forceOnlinePlayAvailable(std::optional<bool> available) { state().onlineForced = available; }

bool Application::onlinePlayAvailable() {
    // Tests whether a value was forced, not the value itself: a forced false is returned here,
    // while nullopt falls through to the build's answer.
    if (state().onlineForced) return *state().onlineForced;
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

std::string Application::onlinePlayUnavailableReason() {
    if (onlinePlayAvailable()) return {};
    return "Online play needs the installed game: a web browser cannot send the game's network messages.";
}

}  // namespace discup
