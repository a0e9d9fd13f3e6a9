// The game played as on a phone: every input is a scripted raw touch (no mouse verbs), with
// several finger ids. The first finger on the screen drives the buttons and the flick; a finger
// that lands while another is down never taps or flicks.
#include <cmath>
#include <sstream>

#include "platform/input/Script.h"
#include "platform/render/Screen.h"
#include "scenes/SceneRegistry.h"
#include "tests/support/ConsentAnswered.h"
#include "tests/support/PenaltyWorld.h"
#include "ui/PauseManager.h"

namespace discup::test {
namespace {

class TouchTour : public PenaltyWorld {
protected:
    void SetUp() override {
        PenaltyWorld::SetUp();
        Prefs::setInt("IsPenalty", 0);
        for (auto [key, value] : kConsentAnswered) Prefs::setInt(key, value);
        registerGameScenes();
    }

    // Top-left screen pixels of a world point, as a script names them.
    glm::ivec2 pixels(const glm::vec3& world) {
        const glm::vec2 p = screenOf(world);
        return {static_cast<int>(p.x + 0.5f), static_cast<int>(static_cast<float>(Screen::height()) - p.y + 0.5f)};
    }
    glm::ivec2 pixelsOf(const std::string& name) { return pixels(position(name)); }

    // Adds script lines whose times count from now; `text` has "<offset> touch ..." lines.
    void play(const std::string& text) {
        std::istringstream in(text);
        std::ostringstream shifted;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            double offset = 0.0;
            std::string rest;
            words >> offset;
            std::getline(words, rest);
            ASSERT_EQ(rest.rfind(" touch ", 0), 0u) << "only touches in this tour: " << line;
            shifted << now_ + offset << rest << '\n';
        }
        std::string error;
        auto script = Script::parse(shifted.str(), error);
        ASSERT_TRUE(script.has_value()) << error;
        scripts_.push_back(std::move(*script));
    }
    static std::string touch(double at, const char* phase, int id, glm::ivec2 p) {
        return std::to_string(at) + " touch " + phase + " " + std::to_string(id) + " " + std::to_string(p.x) + " " +
               std::to_string(p.y) + "\n";
    }
    // A finger down on an object and up two frames later.
    void tapWith(int id, const std::string& name) {
        const glm::ivec2 p = pixelsOf(name);
        play(touch(0.0, "begin", id, p) + touch(2.0 / 60.0, "end", id, p));
    }
    // A finger down on a disc, pulled by `pull` world units over 0.3 s, lifted.
    void flickWith(int id, const std::string& disc, glm::vec2 pull) {
        const glm::vec3 from = position(disc);
        std::string lines = touch(0.0, "begin", id, pixels(from));
        for (int i = 1; i <= 6; ++i)
            lines += touch(0.05 * i, "move", id, pixels(from + glm::vec3(pull * (i / 6.0f), 0.0f)));
        lines += touch(0.32, "end", id, pixels(from + glm::vec3(pull, 0.0f)));
        play(lines);
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            InputState::get().beginFrame();
            for (Script& s : scripts_) s.apply(now_);
            engine->frame(1.0 / 60.0);
            now_ += 1.0 / 60.0;
        }
    }
    std::string sceneName() { return scene().name(); }
    int shots() { return liveMatch().playerShoots + liveMatch().playerPasses; }

    double now_ = 0.0;
    std::vector<Script> scripts_;
};

TEST_F(TouchTour, MenusConfigurationAMatchWithFlicksPauseAndLeaveByFingerAlone) {
    SceneManager::loadNow("Menu");
    run(1.5);
    tapWith(1, "worldLeague");
    run(1.3);  // buttons act after their press delay
    ASSERT_EQ(sceneName(), "MenuWorld");
    run(1.5);

    // A second finger lands on a mode button while the first rests on empty screen: nothing.
    play(touch(0.0, "begin", 1, {40, 680}) + touch(0.5, "end", 1, {40, 680}));
    run(0.1);
    tapWith(2, "gameMode_1World");
    run(1.3);
    EXPECT_EQ(sceneName(), "MenuWorld") << "a second finger is not a tap";

    // Nor when the first finger lifts before it: the second is still not the one that taps.
    const glm::ivec2 mode = pixelsOf("gameMode_1World");
    play(touch(0.0, "begin", 4, {40, 680}) + touch(0.05, "begin", 5, mode) + touch(0.1, "end", 4, {40, 680}) +
         touch(0.2, "move", 5, mode) + touch(0.3, "end", 5, mode));
    run(1.6);
    EXPECT_EQ(sceneName(), "MenuWorld") << "a finger that landed second never taps";

    tapWith(3, "gameMode_1World");
    run(1.3);
    ASSERT_EQ(sceneName(), "ConfigWorld");
    run(0.6);
    tapWith(4, "Btn-Start");
    run(1.3);
    ASSERT_EQ(sceneName(), "GameWorld");
    run(1.5);  // the discs walk into formation

    ASSERT_TRUE(liveMatch().playersTurn);
    const int before = shots();
    // A finger resting on the pitch keeps a second finger's flick from counting.
    play(touch(0.0, "begin", 7, pixels({0.0f, -9.0f, -0.5f})) + touch(0.6, "end", 7, pixels({0.0f, -9.0f, -0.5f})));
    run(0.05);
    flickWith(8, "PlayerUnit-3", {-2.4f, 0.3f});
    run(0.8);
    EXPECT_EQ(shots(), before) << "a second finger never flicks";
    EXPECT_TRUE(liveMatch().playersTurn);

    flickWith(9, "PlayerUnit-3", {-2.4f, 0.3f});
    run(0.6);
    EXPECT_EQ(shots(), before + 1) << "the first finger flicks";
    EXPECT_GT(glm::length(velocity("PlayerUnit-3")), 0.5f);
    run(1.0);  // the computer's move

    tapWith(10, "PauseBtn");
    run(0.2);
    PauseManager& pause = *object("PauseController").getComponent<PauseManager>();
    ASSERT_TRUE(pause.isPaused);
    tapWith(11, "MenuBtnWorld");
    run(1.3);
    EXPECT_EQ(sceneName(), "MenuWorld");
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TouchTour, APenaltyShootOutWithTheKeeperDraggedByAFinger) {
    Prefs::setInt("IsPenalty", 1);
    SceneManager::loadNow("PenaltyWorld");
    run(3.0);
    // Side 1 kicks first: a finger flick at the ball.
    flickWith(1, "PlayerUnit-1", {-2.6f, 0.1f});
    run(0.5);
    ASSERT_GE(liveMatch().playerShoots + liveMatch().playerPasses, 1) << "the kick was taken by touch";
    // Wait until side 1 keeps goal (its disc walks to the keeper's spot).
    for (int i = 0; i < 20 && liveMatch().penaltyRound < 2; ++i) run(0.5);
    ASSERT_EQ(liveMatch().penaltyRound, 2);
    // The computer takes its kick on its own; catch the keeper as soon as it stands on its spot.
    // (after a goal the keeper waits for the goal sequence to end).
    for (int i = 0; i < 600 && (std::abs(position("PlayerUnit-1").x - 13.0f) > 1e-3f || liveMatch().goalHappened); ++i)
        run(1.0 / 60.0);
    const glm::vec3 spot = position("PlayerUnit-1");
    ASSERT_NEAR(spot.x, 13.0f, 1e-3f);
    std::string lines = touch(0.0, "begin", 2, pixels(spot));
    for (int i = 1; i <= 10; ++i)
        lines += touch(i / 60.0, "move", 2, pixels(spot + glm::vec3(0.0f, 0.2f * static_cast<float>(i), 0.0f)));
    play(lines);
    run(0.25);
    EXPECT_NEAR(position("PlayerUnit-1").y, spot.y + 2.0f, 0.05f) << "the keeper follows the finger along the line";
    EXPECT_NEAR(position("PlayerUnit-1").x, 13.0f, 1e-3f);
    play(touch(0.0, "end", 2, pixels(spot + glm::vec3(0.0f, 2.0f, 0.0f))));
    run(0.1);
}

}  // namespace
}  // namespace discup::test
