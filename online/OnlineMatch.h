#pragma once
// The online side of a match scene, on the "GameController" object when an OnlineSession runs.
//
// The host's game is the match. On the host this component plays the guest's flicks as flicks of
// side 2 once it has checked them (the guest's turn, its own disc, a pull no longer than a human's,
// one a turn), sends snapshots of the moving bodies 20 times a second and, each time the turn, the
// score, a statistic or a flag changes, the whole state with its hash. On the guest every body is
// kinematic and the match manager neither passes the move nor ends the match: the guest draws the
// snapshots, takes each state exactly and sends only its own inputs: flicks, and the pause and
// formation taps, which the host plays as side 2's (the pause holds both ends). The host's own pause,
// its resume and side 1's formation go the other way as taps, so that the guest's screen shows them
// (the guest cannot lift a pause the host made). Its camera is turned half a circle, so that its
// discs attack the way the host's do; the parts fixed to the screen (the score bar, the panels, the
// banners and cues) are turned with it, so that they stand as on a local screen, with the two
// sides' places in the score bar exchanged: each side's name, score and clock stay over its discs. Both ends log the
// same line for every shot, goal, turn and the final score, from the same sequence of states.
//
// A link that drops pauses the match on both ends for 30 seconds; a guest that comes back (with the
// same code) gets the host's whole state and play goes on. Otherwise the match ends as abandoned.
// Results go to "online.wins", "online.draws", "online.losses", "online.abandoned", never to the
// local game's coins or wins.
#include <array>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "net/Protocol.h"
#include "pitch/playerController.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace discup {

class GlobalGameManager;
class OnlineSession;
class PauseManager;
class Rigidbody;
class UIText;
struct Match;

// Why the host turns down a guest's flick (empty: it plays). Discs 1..5 are side 1's (the host's),
// 6..10 side 2's.
std::string refuseGuestFlick(const Match& match, const net::Flick& flick);
// Why the host turns down a guest's pause or formation tap (empty: it acts). `guestPaused`: the
// match stands on a pause the guest asked for, the only one the guest may lift.
std::string refuseGuestTap(const Match& match, const net::Tap& tap, bool guestPaused);
// Why the guest turns down a tap of the host (empty: it acts): a formation off the table.
std::string refuseHostTap(const net::Tap& tap);
// A host's Pause tap carries who made the pause in its value: this one, the host's player (whose
// pause only the host lifts), or 0, the guest's own (its rejoin is told it again).
inline constexpr std::uint8_t kHostsOwnPause = 1;

class OnlineMatch : public Component, public FlickForward {
public:
    // ---- Set by the scene builder ----
    Match* match = nullptr;
    GlobalGameManager* manager = nullptr;
    UIText* notice = nullptr;  // the pause count-down and the failures, in words
    // The scene's objects made after this creation number are fixed to the screen (the score bar,
    // the cues, the panels), but for those named in `pitchFollowers`, which move over the pitch.
    std::uint64_t screenPartsAfter = 0;
    std::vector<GameObject*> pitchFollowers;

    void awake() override;
    void update() override;
    // The guest: bodies at rest stand exactly where the host's last state put them (the physics step
    // in between may move a kinematic body by a rounding step).
    void lateUpdate() override;
    void onDestroy() override;
    void forwardFlick(playerController& disc, const glm::vec3& pull) override;

    // Seconds the match waits for a player who dropped.
    static constexpr double kPauseSeconds = 30.0;
    // The notice's font size at 720 pixels of screen height (a failure over the count-down, two lines).
    static constexpr float kNoticeSize = 34.0f;
    // Pitch units a second under which the host counts a body as at rest.
    static constexpr float kRestSpeed = 0.05f;

private:
    // The whole state: the match's fields, the bodies, the hash.
    net::Settled capture() const;
    // The match's fields only (no bodies, no hash).
    net::Settled captureMatch() const;
    void captureBodies(std::array<net::BodyPose, net::kBodyCount>& out) const;
    void apply(const net::Settled& s);
    void hostFrame();
    void guestFrame();
    void playGuestFlick(const net::Flick& flick);
    void playGuestTap(const net::Tap& tap);
    void sendOwnTaps();
    void sendHostTaps();
    // Sends this end's formation (`who`: "host's" or "guest's") when it differs from `told`.
    void tellFormation(int formation, int& told, const char* who);
    void playHostTap(const net::Tap& tap);
    void pause(const std::string& why);
    void resume();
    void finish(bool abandoned);
    void say(const std::string& text);
    void turnTextsUpright();
    void turnScreenParts();
    bool onScreenPart(const GameObject& object) const;
    Routine goalBanner();

    OnlineSession* session_ = nullptr;
    std::array<GameObject*, net::kBodyCount> bodies_{};      // the ball, PlayerUnit-1..5, Player2Unit-1..5
    std::array<Rigidbody*, net::kBodyCount> rigidbodies_{};  // theirs (null where a body has none)
    net::Settled last_{};                                    // the last state sent (host) or taken (guest)
    bool sentAny_ = false;
    bool wasMoving_ = false;               // the host saw a body move last frame
    std::optional<net::Snapshot> target_;  // the guest draws towards it
    std::optional<net::Settled> replay_;   // a rejoined guest takes it again once its discs lined up
    bool paused_ = false;
    double pauseEnds_ = 0.0;  // real seconds
    double nextRetry_ = 0.0;
    bool finished_ = false;
    long frames_ = 0;
    PauseManager* pauseManager_ = nullptr;  // the scene's pause page; may be absent
    bool guestPaused_ = false;              // host: the pause page stands for the guest's tap
    bool tappedPause_ = false;              // guest: the pause state last sent
    int tappedFormation_ = 0;               // guest: side 2's formation last sent
    bool hostPaused_ = false;               // guest: the pause page stands for the host's own pause
    // host: what the guest's screen was last told or showed of the pause page (standing, and
    // whether for the guest's tap) and of side 1's formation
    bool toldPause_ = false;
    bool toldGuestsPause_ = false;
    int toldFormation_ = 0;
    std::uint64_t textsTurnedUpTo_ = 0;           // guest: the objects up to this creation number read upright
    glm::vec2 screenTurn_{0.0f};                  // guest: its camera shows a point h where the host's shows this - h
    std::vector<const GameObject*> screenParts_;  // guest: the roots turned whole with the camera
};

}  // namespace discup
