#pragma once
// The pitch's borders and the ball's own rules on top of the physics, in one place for the ball
// (BallManager) and for the computer's look-ahead in copies of the match (ShotPlanner), and the
// strength of a person's flick (playerController), which bounds the hard computer's.
#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>

namespace discup {

struct PitchRules {
    // World units: side borders, end lines and the goal mouth's span at both ends.
    static constexpr float bottomBorder = -9.8f;
    static constexpr float topBorder = 7.8f;
    static constexpr float endLine = 15.3f;
    static constexpr float mouthTop = 2.7f;
    static constexpr float mouthBottom = -4.7f;
    // Where the ball lies at every kick-off.
    static constexpr glm::vec2 kickOffSpot{0.0f, -0.81f};

    // The ball's drag: 2 below a speed of 0.5 (it stops quickly), else 0.9 (it rolls on).
    static float ballDrag(float speed) { return speed < 0.5f ? 2.0f : 0.9f; }
    // The pushes back toward the pitch for a ball at `p`, 1 per border it is past; beyond the end
    // lines only outside the goal mouth, so a ball in the mouth rolls on into the goal.
    static glm::vec2 borderPush(glm::vec2 p) {
        const bool outsideMouth = p.y > mouthTop || p.y < mouthBottom;
        glm::vec2 push{0.0f};
        if (p.y < bottomBorder) push.y += 1.0f;
        if (p.y > topBorder) push.y -= 1.0f;
        if (p.x > endLine && outsideMouth) push.x -= 1.0f;
        if (p.x < -endLine && outsideMouth) push.x += 1.0f;
        return push;
    }

    // A person's flick: 12 per unit of pull (the pull capped at `maxPull`), times 1 + power / 35
    // for the side in turn, and an impulse of 40 or more cut to 85 % (a step: 39.9 stays, 40 gives 34).
    static float humanFlick(float pull, float power, float maxPull) {
        return capHumanImpulse(12.0f * std::min(std::abs(pull), maxPull) * (1.0f + power / 35.0f));
    }
    static float capHumanImpulse(float impulse) { return impulse >= 40.0f ? impulse * 0.85f : impulse; }
    // The strongest impulse any pull gives a disc of a team of `power`: the full pull, or the pull
    // that ends just short of the cut when a longer one would be cut.
    static float strongestHumanFlick(float power, float maxPull) {
        const float full = humanFlick(maxPull, power, maxPull);
        float pull = std::min(maxPull, 40.0f / (12.0f * (1.0f + power / 35.0f)));
        while (pull > 0.0f && 12.0f * pull * (1.0f + power / 35.0f) >= 40.0f) pull = std::nextafter(pull, 0.0f);
        return std::max(full, humanFlick(pull, power, maxPull));
    }
};

}  // namespace discup
