#include <glm/geometric.hpp>

#include "pitch/BallManager.h"
#include "scenes/MatchScene.h"
#include "tests/support/MatchWorld.h"

namespace discup::test {
namespace {

using B = PitchRules;  // the borders the ball keeps to

// The ball rolled to rest against a wall or into a corner, and the one disc left on the pitch
// flicked at it from the pitch side: the ball must come away.
class PitchEdges : public MatchWorld {
protected:
    // Steers the ball from the pitch side into `edge` (a point of the borders), along -`inward`,
    // and leaves it at rest against the walls there.
    void restBallAt(glm::vec2 edge, glm::vec2 inward) {
        GameObject& ball = *scene().findWithTag("ball");
        Rigidbody& body = *ball.getComponent<Rigidbody>();
        const glm::vec2 from = edge + inward * 2.0f;
        ball.transform().setPosition({from.x, from.y, -0.5f});
        frames(90, 1.0 / 60.0, [&] { body.setVelocity(glm::vec3(-inward * 3.0f, 0.0f)); });
        body.setVelocity(glm::vec3(0.0f));
        runFor(0.5);
    }
};

TEST_F(PitchEdges, BallAgainstAWallOrInACornerCanBeStruckFree) {
    const float r = B::endLine, t = B::topBorder, b = B::bottomBorder;
    struct Case {
        const char* where;
        glm::vec2 edge;      // where on the borders the ball comes to rest
        glm::vec2 inward;    // from there towards the pitch
        glm::vec2 approach;  // direction from the ball to where the disc starts
    } cases[] = {
        {"top-right corner", {r, t}, {-1, -1}, {-1, -1}},
        {"top-right corner, along the top", {r, t}, {-1, -1}, {-1, 0}},
        {"top-right corner, along the end", {r, t}, {-1, -1}, {0, -1}},
        {"top-right corner, steep", {r, t}, {-1, -1}, {-1, -0.3f}},
        {"top-left corner", {-r, t}, {1, -1}, {1, -1}},
        {"bottom-right corner", {r, b}, {-1, 1}, {-1, 1}},
        {"bottom-left corner", {-r, b}, {1, 1}, {1, 1}},
        {"bottom-left corner, along the end", {-r, b}, {1, 1}, {0, 1}},
        {"top wall", {4, t}, {0, -1}, {0, -1}},
        {"top wall, struck along it", {-6, t}, {0, -1}, {1, -0.3f}},
        {"bottom wall", {-4, b}, {0, 1}, {0, 1}},
        {"right end above the mouth", {r, 5.5f}, {-1, 0}, {-1, 0}},
        {"right end below the mouth", {r, -7.5f}, {-1, 0}, {-1, 0}},
        {"left end above the mouth", {-r, 5.5f}, {1, 0}, {1, 0}},
        {"left end below the mouth", {-r, -7.5f}, {1, 0}, {1, 0}},
    };
    // The disc starts a little way off or already touching the ball; a full or a half pull.
    for (float gap : {3.0f, PitchPhysics::discRadius + PitchPhysics::ballRadius + 0.02f})
        for (float pull : {3.0f, 1.5f})
            for (const Case& c : cases) {
                loadMatch();
                runFor(1.2);
                clearPitchBut("PlayerUnit-3");
                restBallAt(c.edge, glm::normalize(c.inward));
                const glm::vec3 rest = scene().findWithTag("ball")->transform().position();
                const glm::vec2 dir = glm::normalize(c.approach);
                object("PlayerUnit-3").transform().setPosition(rest + glm::vec3(dir * gap, 0.0f));
                frames(1);
                liveMatch().humanMayFlick = true;
                liveMatch().playersTurn = true;
                flick("PlayerUnit-3", dir * pull);
                runFor(3.0);
                const glm::vec3 after = scene().findWithTag("ball")->transform().position();
                EXPECT_GE(glm::distance(after, rest), 2 * PitchPhysics::discRadius)
                    << c.where << ", gap " << gap << ", pull " << pull << ": ball at rest (" << rest.x << ", " << rest.y
                    << ") ended at (" << after.x << ", " << after.y << ")";
            }
}

}  // namespace
}  // namespace discup::test
