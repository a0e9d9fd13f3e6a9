#pragma once
// The pitch's borders and the ball's own rules on top of the physics, in one place for the ball
// (BallManager) and for the computer's look-ahead in copies of the match (LookAheadPlanner); and
// the rules of a flick's strength, alike for the human flick and the computer's.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace discup {

struct PitchRules {
    // World units: side borders, end lines and the goal mouth's span at both ends.
    static constexpr float bottomBorder = -9.8f;
    static constexpr float topBorder = 7.8f;
    static constexpr float endLine = 15.3f;
    static constexpr float mouthTop = 2.7f;
    static constexpr float mouthBottom = -4.7f;
    static constexpr float mouthMiddle = (mouthTop + mouthBottom) / 2;
    // The middle of the goal mouth on the end line that `attack` (+1 or -1) points to.
    static constexpr glm::vec2 goalMiddle(float attack) { return {attack * endLine, mouthMiddle}; }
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
};

// A flick's impulse is scaled by its team's power rating (7..10) and, from capFrom up, cut: a
// human's to 85 %, the computer's to 82 % (a step: 39.9 stays, 40 gives 34). A flick above
// shotAbove counts as a shot in the match statistics, any other as a pass.
struct FlickRules {
    static constexpr float capFrom = 40.0f;
    static constexpr float humanCut = 0.85f;
    static constexpr float computerCut = 0.82f;
    static constexpr float shotAbove = 24.0f;

    static constexpr float powerFactor(float power) { return 1.0f + power / 35.0f; }
    static glm::vec3 capped(const glm::vec3& impulse, float cut) {
        return glm::length(impulse) >= capFrom ? impulse * cut : impulse;
    }
    static constexpr bool isShot(float impulse) { return impulse > shotAbove; }

    // A person's flick: 12 per unit of pull (the pull capped at `maxPull`), scaled by the power
    // and cut as a human's.
    static constexpr float perUnitOfPull = 12.0f;
    static float humanFlick(float pull, float power, float maxPull) {
        const float f = uncutHumanFlick(pull, power, maxPull);
        return f >= capFrom ? f * humanCut : f;
    }
    // The strongest impulse any pull gives a disc of a team of `power`: the full pull, or the pull
    // that ends just short of the cut when a longer one would be cut. The hard computer keeps to it.
    static float strongestHumanFlick(float power, float maxPull) {
        float pull = std::min(maxPull, capFrom / (perUnitOfPull * powerFactor(power)));
        while (pull > 0.0f && uncutHumanFlick(pull, power, maxPull) >= capFrom) pull = std::nextafter(pull, 0.0f);
        return std::max(humanFlick(maxPull, power, maxPull), humanFlick(pull, power, maxPull));
    }

private:
    static float uncutHumanFlick(float pull, float power, float maxPull) {
        return perUnitOfPull * std::min(std::abs(pull), maxPull) * powerFactor(power);
    }
};

}  // namespace discup
