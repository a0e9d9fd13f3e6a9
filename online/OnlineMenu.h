#pragma once
// The "Online" scene's controller: Host (a room on the relay of the deployment settings, or on
// this network without one), Join (a code typed on the on-screen pad), the games found on this
// network, and back. It keeps the session it starts for the match scene, which it loads once the
// other player is there; every failure is said in words on the status line and in the log.
#include <array>
#include <memory>
#include <string>

#include "net/OnlineLink.h"
#include "platform/core/Component.h"
#include "ui/TapHandler.h"

namespace discup {

class OnlineSession;
struct OnlineOptions;
class TextLabel;

class OnlineMenu : public Component {
public:
    // ---- Set by the scene builder ----
    TextLabel* status = nullptr;  // one line: waiting, the code, a failure
    TextLabel* code = nullptr;    // the code typed or the room's code
    TextLabel* record = nullptr;  // the online results
    GameObject* pad = nullptr;    // the code pad (keys "Online-Key-<c>", "Online-Key-Del", "Online-Key-Go")
    GameObject* games = nullptr;  // the list of games nearby
    std::array<GameObject*, 3> gameButtons{};  // "Online-Game-1".. "-3"
    std::array<TextLabel*, 3> gameCaptions{};  // their captions: the game's address

    void awake() override;
    void update() override;
    void onDestroy() override;

    // The online session the menu started, kept for the match scene; ended by Back or a new start.
    static void keepSession(std::unique_ptr<OnlineSession> session);
    static void endSession();
    // Whether this platform can play online at all (a browser has no UDP).
    static bool available();

private:
    // Starts and keeps a session; false, with the failure said, when it cannot start.
    bool startSession(const OnlineOptions& options, const std::string& failureKey);
    void host();
    void join(const std::string& typed);
    void search();
    void setStatus(const std::string& key, const std::string& value = "");
    void showRecord();

    bool canTap_ = true;
    TapHandler tap_{*this, canTap_, TapDetection::Release, TapLock::PerInstance, 11.0f};
    std::string typed_;
    std::unique_ptr<net::LanSearch> search_;
    double searchUntil_ = 0.0;
    std::string shownFailure_;
};

}  // namespace discup
