#pragma once
// Operating-system services the game asks for: the UTC clock, opening a web page, quitting.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace discup {

class Clock {
public:
    // Seconds since 1970-01-01 00:00 UTC, 64-bit (fine past 2038).
    static std::int64_t nowUtc();
    // Replaces the clock (tests); null restores the system clock.
    static void setSource(std::function<std::int64_t()> source);
};

// Where a stored time stamp stands for something given at most once per interval (seconds > 0),
// by elapsed = now − stamp in seconds: Due once a whole interval has passed; Ahead when the stamp
// lies more than an interval in the future, which only a clock that was wrong when it was stored
// explains (renew it at the present time rather than wait for it); NotYet otherwise, a clock set
// back by less than an interval included.
enum class StampAge { NotYet, Due, Ahead };
StampAge stampAge(std::int64_t elapsed, std::int64_t interval);

class WebPage {
public:
    // Opens the address in the system browser. The address goes to the platform as an address,
    // never through a shell; only http and https addresses are opened. Returns false otherwise.
    static bool open(const std::string& address);
    // How pages are opened: the window backend passes SDL's; headless only logs and records.
    static void setOpener(std::function<bool(const std::string&)> opener);
    static const std::vector<std::string>& opened();
};

class Application {
public:
    // Ends the program at the end of this frame.
    static void quit();
    static bool quitRequested();
    static void resetQuit();
    // Whether the app is out of the player's sight: sent to the background on a phone, or its
    // window lost the focus on a desktop. Set by the window backend; a running match pauses.
    static void setInBackground(bool background);
    static bool inBackground();
    // Whether this build can play online: online play sends UDP, which a web page cannot, so the
    // browser build cannot. An "Online" button asks this, and where it is false shows
    // onlinePlayUnavailableReason() instead of opening the online scene.
    static bool onlinePlayAvailable();
    static std::string onlinePlayUnavailableReason();
    // A test aid: answers onlinePlayAvailable() with `available` in any build (nullopt: the build's
    // own answer again), so that a native test can walk the browser's path.
    static void forceOnlinePlayAvailable(std::optional<bool> available);
};

}  // namespace discup
