/*
 * Loads the match scene in each theme and checks its objects, camera, state dump and art names,
 * then measures the physics of flicked discs and struck balls. The fixtures hold one current
 * scene: loadMatch replaces it, so managers, cameras and object pointers are fetched after each
 * load. Simulated time moves only through runFor and frames, which lets the tests turn frame
 * counts into seconds at 60 frames each.
 */
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "content/Meshes.h"
#include "content/Textures.h"
#include "platform/core/StateDump.h"
#include "scenes/PenaltyScene.h"
#include "scenes/SceneRegistry.h"
#include "tests/support/MatchWorld.h"
#include "tests/support/PenaltyWorld.h"

namespace discup::test {
namespace {

using MatchScene = MatchWorld;

// The comparison binds tighter than +=, so each object adds 1 or 0. Counting the whole list lets a
// test catch duplicates as well as a missing object.
int countTagged(Scene& s, const std::string& tag) {
    int n = 0;
    for (const auto& o : s.objects()) n += o->tag() == tag;
    return n;
}

TEST_F(MatchScene, EveryThemeHoldsWhatTheMatchNeeds) {
    // Stops the test at once if a theme is lost, since the loop below would simply check fewer
    // scenes and still pass.
    ASSERT_EQ(matchThemes().size(), 4u);
    for (const MatchTheme& theme : matchThemes()) {
        Scene& s = loadMatch(theme.scene);
        for (const char* tag : {"Player", "Player_2", "Opponent"})
            EXPECT_EQ(countTagged(s, tag), 5) << theme.scene << " " << tag;
        for (const char* tag : {"GameController", "ball", "playerAI", "opponentAI", "playerGoalTrigger",
                                "opponentGoalTrigger", "PlayerBasketCenter", "MainCamera", "mouseHelperBegin",
                                "mouseHelperEnd", "helperArrow", "shootCircle", "aimPivot", "aimArrow", "aimArrowBody"})
            EXPECT_EQ(countTagged(s, tag), 1) << theme.scene << " " << tag;
        EXPECT_EQ(countTagged(s, "gatePost"), 4) << theme.scene;
        EXPECT_NE(object("Ball").getComponent<TrailRenderer>(), nullptr);
        const GlobalGameManager& m = manager();
        for (const TextLabel* l :
             {m.timeText, m.playerGoalsText, m.opponentGoalsText, m.playerOneName, m.playerTwoName})
            EXPECT_NE(l, nullptr) << theme.scene;
        EXPECT_NE(m.p1TimeBar, nullptr);
        // goalPlane is something the scene hands over to be called, so only whether it is set is
        // tested here; SceneArt calls it.
        EXPECT_TRUE(static_cast<bool>(m.goalPlane));
        EXPECT_FALSE(object("BtnExtraTime").activeSelf());
    }
    registerGameScenes();
    const auto& names = SceneManager::sceneNames();
    EXPECT_EQ(names.back(), "Sample");
}

TEST_F(MatchScene, PointerAtDepthTenLandsOnThePlayPlaneUnderIt) {
    loadMatch();
    Camera& cam = *Camera::main();
    // The camera looks along +z and the points lie at z = -0.5, so a depth of ten leads back to
    // them only with the camera at z = -10.5.
    EXPECT_EQ(cam.transform().forward(), glm::vec3(0, 0, 1));
    // The pitch centre, two opposite corners of the walls, and a point 2.5 beyond the right end
    // wall at y = -1, the middle of the goal mouth between -4.7 and 2.7.
    for (glm::vec3 p : {glm::vec3(0, 0, -0.5f), glm::vec3(-15.3f, 7.8f, -0.5f), glm::vec3(15.3f, -9.8f, -0.5f),
                        glm::vec3(17.8f, -1.0f, -0.5f)}) {
        const glm::vec3 screen = cam.worldToScreenPoint(p);
        EXPECT_GE(screen.x, 0.0f);
        EXPECT_LE(screen.x, 1280.0f);
        EXPECT_GE(screen.y, 0.0f);
        EXPECT_LE(screen.y, 720.0f);
        const glm::vec3 back = cam.screenToWorldPoint({screen.x, screen.y, 10.0f});
        EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f) << p.x << ", " << p.y;
    }
}

TEST_F(MatchScene, StateDumpShowsTheSharedFieldsLineUpsAndLabels) {
    registerGameScenes();
    loadMatch();
    // Long enough for one whole second to leave the three-minute clock, which the test expects to
    // read 02 : 59.
    runFor(1.2);
    const nlohmann::json dump = StateDump::capture();
    for (const char* field :
         {"round", "playersTurn", "playerGoals", "opponentGoals", "gameMode", "isPenaltyKick", "gameTimer",
          "playerShoots", "opponentShootToGate", "exrtatime", "playerTeam", "player2Team"})
        EXPECT_TRUE(dump["state"].contains(field)) << field;
    EXPECT_EQ(dump["state"]["playerTeam"][0], "PlayerUnit-1");
    bool clock = false;
    // The name is tested first because the const operator[] of nlohmann::json must not be given a
    // missing key: text is read only from the TimeText entry.
    for (const auto& o : dump["objects"]) clock |= o["name"] == "TimeText" && o["text"] == "02 : 59";
    EXPECT_TRUE(clock);
}

// Every picture and mesh the match and penalty scenes draw exists in the content library: a
// misspelt name would draw the magenta checks. The end pictures, the goal banner and the penalty
// lights, which the scenes swap in later, are checked too.
using SceneArt = PenaltyWorld;
TEST_F(SceneArt, EveryPictureAndMeshTheScenesDrawExists) {
    auto check = [](const MeshRenderer& r, const std::string& where) {
        EXPECT_TRUE(content::hasMesh(r.mesh)) << where << " mesh " << r.mesh;
        // An empty texture name is accepted as an untextured material; a mesh name has no such
        // exception.
        const std::string& t = r.material.mainTexture;
        EXPECT_TRUE(t.empty() || content::hasTexture(t)) << where << " texture " << t;
    };
    std::vector<std::string> scenes;
    for (const MatchTheme& t : matchThemes()) scenes.push_back(t.scene);
    for (const PenaltyTheme& t : penaltyThemes()) scenes.push_back(t.scene);
    for (const std::string& name : scenes) {
        Scene& s = loadMatch(name);
        GlobalGameManager& m = manager();
        // Called before the walk over the objects below, so that whatever it puts into the scene
        // is checked with the rest.
        m.goalPlane(s);
        // A copy, so the names appended below do not end up in the manager's own list.
        std::vector<std::string> later = m.statusModes;
        // The component is found only where the scene has penalties; in the others the null result
        // skips the lights.
        if (auto* penalty = s.findWithTag("GameController")->getComponent<PenaltyController>())
            for (const Material& light : penalty->resultMat) later.push_back(light.mainTexture);
        for (const std::string& t : later) EXPECT_TRUE(content::hasTexture(t)) << name << " " << t;
        for (const auto& o : s.objects())
            if (const auto* r = o->getComponent<MeshRenderer>()) check(*r, name + " " + o->name());
    }
}

// The pitch plays like a table: measured feel of a full-power flick and of a struck ball.
class Feel : public MatchWorld {
protected:
    void SetUp() override {
        MatchWorld::SetUp();
        loadMatch();
        // Gives the line-up time to walk into formation, so that the discs are no longer being
        // moved when a test places them.
        runFor(1.2);
        clearPitchBut("PlayerUnit-1");
        disc = &object("PlayerUnit-1");
        ballObject = &object("Ball");
        // Parks the ball 1 unit above the bottom wall at y = -9.8, clear of the slide tested along
        // y = 3.
        ballObject->transform().setPosition({0.0f, -8.8f, -0.5f});
    }
    static constexpr float fullPower = 39.3428f;  // the largest flick of the strongest team
    void kick(GameObject& o, glm::vec3 at, glm::vec2 impulse) {
        o.transform().setPosition(at);
        // Any speed left over would add to the impulse, so the body is stopped first. A zero
        // impulse therefore just places the object at rest.
        o.getComponent<Rigidbody>()->setVelocity(glm::vec3(0.0f));
        o.getComponent<Rigidbody>()->addForce({impulse, 0.0f}, ForceMode::Impulse);
    }
    GameObject* disc = nullptr;
    GameObject* ballObject = nullptr;
};

TEST_F(Feel, FullPowerFlickSlidesAboutHalfThePitchAndRestsWithinThreeSeconds) {
    kick(*disc, {-14.0f, 3.0f, -0.5f}, {fullPower, 0.0f});
    // Stays negative if the disc is still moving after 300 frames (5 s), which fails the check
    // that rest is above zero. A stop at frame 150 gives 2.5 s.
    float rest = -1.0f;
    for (int i = 1; i <= 300 && rest < 0.0f; ++i) {
        frames(1);
        if (glm::length(disc->getComponent<Rigidbody>()->velocity()) < 0.05f) rest = static_cast<float>(i) / 60.0f;
    }
    const float slide = disc->transform().position().x + 14.0f;
    // 30.6 is the pitch length, twice 15.3, so the slide must lie between 12.24 and 18.36. From x
    // = -14 the disc stops between about -1.8 and 4.4, short of the far wall.
    EXPECT_GT(slide, 0.4f * 30.6f);
    EXPECT_LT(slide, 0.6f * 30.6f);
    EXPECT_GT(rest, 0.0f);
    EXPECT_LT(rest, 3.2f);
    std::printf("full-power slide %.2f units, at rest after %.2f s\n", slide, rest);
}

TEST_F(Feel, DiscStruckSquarelyIntoTheBallSendsItTheLengthOfThePitch) {
    disc->transform().setPosition({-13.5f, -1.0f, -0.5f});
    kick(*ballObject, {-11.5f, -1.0f, -0.5f}, {0.0f, 0.0f});
    kick(*disc, {-13.5f, -1.0f, -0.5f}, {fullPower, 0.0f});
    // Starts left of the end wall at -15.3, so the first frame replaces it. It serves only the
    // failure message.
    float furthest = -20.0f;
    // Allows 4 s and stops at the first goal.
    for (int i = 0; i < 240 && liveMatch().playerGoals == 0; ++i) {
        frames(1);
        furthest = std::max(furthest, ballObject->transform().position().x);
    }
    EXPECT_EQ(liveMatch().playerGoals, 1) << "ball reached x = " << furthest;
    std::printf("ball struck from x = -11.5 reached the far goal: %s\n", liveMatch().playerGoals == 1 ? "yes" : "no");
}

TEST_F(Feel, NothingTunnelsThroughWallsOrPostsAtTheLargestImpulse) {
    struct Case {
        const char* what;
        bool ball;
        glm::vec3 from;
        glm::vec2 direction;
    } cases[] = {
        {"disc into the top wall", false, {0, 4, -0.5f}, {0, 1}},
        {"disc into the bottom-right corner", false, {10, -5, -0.5f}, {1, -1}},
        {"disc into the right end wall", false, {10, 5.5f, -0.5f}, {1, 0}},
        {"disc into a post", false, {10, 2.7f, -0.5f}, {1, 0}},
        {"ball into a post", true, {10, -4.7f, -0.5f}, {1, 0}},
        {"ball into the left end wall", true, {-8, 6, -0.5f}, {-1, 0}},
        {"ball into the back of a goal", true, {8, -1, -0.5f}, {1, 0}},
    };
    // The object not under test is parked anew in each case because the two swap roles. Directions
    // are normalized so that the diagonal {1, -1} is not about 1.41 times stronger, and the ball's
    // impulse is scaled by its mass because speed is impulse divided by mass.
    for (const Case& c : cases) {
        GameObject& o = c.ball ? *ballObject : *disc;
        (c.ball ? *disc : *ballObject).transform().setPosition({0, -8.8f, -0.5f});
        // A ball struck at full power leaves at about 40 units a second, as fast as a disc.
        kick(o, c.from, glm::normalize(c.direction) * fullPower * (c.ball ? PitchPhysics::ballMass : 1.0f) * 1.2f);
        const float r = c.ball ? PitchPhysics::ballRadius : PitchPhysics::discRadius;
        // Checked after every frame, since a look at the end alone would miss an object that
        // crossed a wall and came back.
        for (int i = 0; i < 90; ++i) {
            frames(1);
            const glm::vec3 p = o.transform().position();
            // This box reaches goalDepth past both end walls at any height; the check on the goal
            // mouth further down narrows it.
            const bool inside = p.x > -15.3f - PitchPhysics::goalDepth && p.x < 15.3f + PitchPhysics::goalDepth &&
                                p.y > -9.8f && p.y < 7.8f;
            ASSERT_TRUE(inside) << c.what << ": at (" << p.x << ", " << p.y << ") after " << i + 1 << " frames";
            // Only the right-hand posts, the ones the post cases aim at. The centre may come 0.05
            // closer than the two radii together, which leaves room for slight contact overlap.
            for (glm::vec2 post : {glm::vec2(15.3f, 2.7f), glm::vec2(15.3f, -4.7f)})
                ASSERT_GT(glm::distance(glm::vec2(p), post), r + PitchPhysics::postRadius - 0.05f) << c.what;
            // Once the whole object is past an end wall, its centre must be within the goal mouth.
            // A disc that went through the wall at y = 5.5 could pass the box test above but fails
            // here.
            if (std::abs(p.x) > 15.3f + r) {
                ASSERT_GT(p.y, -4.7f) << c.what;
                ASSERT_LT(p.y, 2.7f) << c.what;
            }
        }
    }
}

}  // namespace
}  // namespace discup::test
