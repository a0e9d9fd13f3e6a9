#pragma once
// The slingshot flick of a human disc ("Player" or "Player_2"). Put the pointer down on a disc of
// the side in turn, pull back and let go: the disc is pushed the opposite way with an impulse of
// 12 per unit of pull (pull capped at maxDistance), scaled by the team's power. While pulling, the
// shared aim objects show strength and direction. One flick per round, for all discs together.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "platform/core/Component.h"
#include "state/Side.h"
#include "teams/LineUpUnit.h"
#include "teams/TeamsManager.h"

namespace discup {

class MeshRenderer;
struct Match;

// The aim objects every human disc shares, made once by the scene builder.
struct AimObjects {
    GameObject* helperBegin = nullptr;   // pointer marker ("mouseHelperBegin")
    GameObject* helperEnd = nullptr;     // aim point ("mouseHelperEnd")
    GameObject* arrowPlane = nullptr;    // power arrow ("helperArrow")
    GameObject* shootCircle = nullptr;   // power circle ("shootCircle")
    GameObject* aimPivot = nullptr;      // anchor of the aim arrow ("aimPivot")
    GameObject* aimArrow = nullptr;      // aim arrow ("aimArrow")
    GameObject* aimArrowBody = nullptr;  // visible body of the aim arrow ("aimArrowBody")
};

class playerController;
// Where a disc's flick goes instead of its own body: an online guest sends it to the host, which
// plays it. `pull` is the pointer's offset from the disc, in world units, at most maxDistance long.
class FlickForward {
public:
    virtual ~FlickForward() = default;
    virtual void forwardFlick(playerController& disc, const glm::vec3& pull) = 0;
};

class playerController : public Component, public LineUpUnit {
public:
    // ---- Set by the scene builder ----
    GameObject* selectionCircle = nullptr;  // ring under the disc while its side may play
    Match* match = nullptr;                 // the scene's match
    GameObject* helperBegin = nullptr;      // the shared aim objects (AimObjects)
    GameObject* helperEnd = nullptr;
    GameObject* arrowPlane = nullptr;
    GameObject* shootCircle = nullptr;
    GameObject* aimPivot = nullptr;
    GameObject* aimArrow = nullptr;
    GameObject* aimArrowBody = nullptr;
    GameObject* gameController = nullptr;  // the match manager's object ("GameController")
    float currentDistance = 0.0f;          // pull length: disc centre to pointer marker
    float safeDistance = 0.0f;             // currentDistance capped at maxDistance
    float pwr = 0.1f;                      // impulse before team scaling: 12 × safeDistance
    glm::vec3 shootDirectionVector{0.0f};  // unit vector disc → pointer marker; zero when they coincide
    FlickForward* forward = nullptr;       // set: the flick is handed on instead of played here

    // Points the disc at the shared aim objects.
    void useAimObjects(const AimObjects& aim);

    // Checks the wiring, sets the start values, switches the aim visuals off.
    void awake() override;
    // Reads the side's team ratings.
    void start() override;
    // Selection ring; pointer down on this disc, the pull and the release.
    void update() override;

    // One frame of a pull: length, direction, aim point and visuals.
    void dragStep();
    // Positions, turns and sizes the aim visuals for the current pull.
    void manageArrowTransform();
    // The pointer was let go after going down on this disc: flick or cancel.
    void releaseStep();
    // Plays a flick whose pointer stood `pull` away from the disc (world units), as a release there
    // would: the same checks of turn and length, the same impulse. The online host plays the
    // guest's flicks this way.
    void flickWithPull(const glm::vec3& pull);

    // The cap on a flick: an impulse of 40 or more is cut to 85 % (a step: 39.9 stays, 40 gives 34).
    static glm::vec3 capImpulse(const glm::vec3& impulse);

    // True when this disc's side has the move.
    bool belongsToSideInTurn() const;
    // The disc's side by its tag now ("Player" side 1, "Player_2" side 2); none for another tag.
    std::optional<Side> side() const;

private:
    void showAimVisuals(bool on);
    // True when the nearest collider under the screen point `pointer` is this disc's.
    bool pointerOnThisDisc(glm::vec2 pointer) const;
    // Puts the pointer marker under `pointer` and runs the drag step there.
    void pullTo(glm::vec2 pointer);

    bool pulling_ = false;  // the pointer went down on this disc and is not yet released
    TeamSettings team_{};   // ratings of this side's team
    MeshRenderer* ringRenderer_ = nullptr;
    mutable std::optional<Side> side_;
    mutable std::uint64_t sideAt_ = 0;  // the scene structure version side_ was read at (tags change it)
    // The ring's renderer was last set to ringShown_ at scene structure version ringAt_: only a
    // change of structure (or of the wish) can make it differ.
    bool ringShown_ = false;
    std::uint64_t ringAt_ = 0;
};

}  // namespace discup
