/*
 * Drives the tap mechanism through a small scene with two buttons and a logo, feeding mouse and
 * touch events into InputState and reading back what the buttons recorded. A tap that is accepted
 * writes to one string at once and to another after the button's delay, so the tests can tell
 * feedback, delayed action and refusal apart. The lock flag decides whether a further tap is
 * accepted in the meantime. Time advances only through simulated frames, and the waits are chosen
 * to fall just before or after a delay. The last test checks the rotation and pulse components on
 * the same simulated clock.
 */
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "tests/support/TestWorld.h"
#include "ui/PulseAnimation.h"
#include "ui/TapHandler.h"

namespace discup::test {
namespace {

// A screen controller as the menus and shops use the tap mechanism.
class TapScreen : public Component {
public:
    // Static, so its value outlives a scene and even a test. build() sets it back to true, or a
    // lock left closed by one test would block the next.
    static inline bool classWideCanTap = true;
    // The handler works on the flag it is given here: the shared one for a class-wide lock,
    // otherwise the one of this instance. canTap is declared above tap so that it is initialised
    // first.
    TapScreen(TapDetection d, TapLock lock, float speed)
        : tap(*this, lock == TapLock::ClassWide ? classWideCanTap : canTap, d, lock, speed) {
        tap.tapSfx = AudioClip{"tap", 0.06f};
        // The first callback runs in the tap frame and the second after the delay in seconds.
        // Btn-Back leaves the first one empty, which covers a button without immediate work.
        tap.buttons = {
            {"Btn-Start", 1.0f, [this] { stored += "start;"; }, [this] { actions += "start;"; }},
            {"Btn-Back", 0.5f, {}, [this] { actions += "back;"; }},
        };
    }
    void update() override { tap.startTapCheck(); }
    bool canTap = true;
    TapHandler tap;
    std::string stored, actions;
};

class TapTest : public TestWorld {
protected:
    void build(TapDetection d, TapLock lock, float speed) {
        TapScreen::classWideCanTap = true;
        load("S", [=](Scene& s) {
            GameObject& cam = s.create("cam", "MainCamera");
            cam.transform().setPosition({0, 0, -10});
            auto& c = cam.addComponent<Camera>();
            c.orthographic = true;
            // An orthographic size is half the view height, so 20 world units are visible from top
            // to bottom. The objects below are 2 wide and stand 4 apart, which leaves gaps between
            // them.
            c.orthographicSize = 10.0f;
            for (auto [name, x] :
                 {std::pair{"Btn-Start", -4.0f}, std::pair{"Btn-Back", 4.0f}, std::pair{"Logo", 0.0f}}) {
                GameObject& b = s.create(name);
                b.transform().setPosition({x, 0, -1});
                b.transform().setLocalScale({2, 1, 0.5f});
                b.addComponent<BoxCollider>();
            }
            GameObject& ctl = s.create("controller");
            ctl.addComponent<AudioSource>();
            ctl.addComponent<TapScreen>(d, lock, speed);
        });
        // The pointer belongs to the loaded scene and is good only until the next load.
        screen = scene().find("controller")->getComponent<TapScreen>();
        frames(1);
    }
    glm::vec2 at(const std::string& name) {
        glm::vec3 p = Camera::main()->worldToScreenPoint(scene().find(name)->transform().position());
        return {p.x, p.y};
    }
    // Press and release over an object (release one frame later).
    void click(const std::string& name) {
        // Taken once, so press and release land on the same point even if the button changes size
        // in between. They need separate frames because each edge has to be seen by an update.
        const glm::vec2 p = at(name);
        frames(1, 1.0 / 60.0, [&] { InputState::get().mouseButton(0, true, p); });
        frames(1, 1.0 / 60.0, [&] { InputState::get().mouseButton(0, false, p); });
    }
    TapScreen* screen = nullptr;
};

TEST_F(TapTest, APressClaimedByTheFlatUiReachesNoButton) {
    build(TapDetection::Release, TapLock::PerInstance, 11);
    const glm::vec2 p = at("Btn-Start");
    // The claim is made in the same frame as the press, before the controller's update can see it.
    // The release that follows carries no claim of its own and must still be ignored.
    frames(1, 1.0 / 60.0, [&] {
        InputState::get().mouseButton(0, true, p);
        Input::claimPointer();  // as an open drop-down list does
    });
    frames(1, 1.0 / 60.0, [&] { InputState::get().mouseButton(0, false, p); });
    runFor(1.5);
    EXPECT_EQ(screen->stored + screen->actions, "");
    click("Btn-Start");
    runFor(1.5);
    EXPECT_EQ(screen->actions, "start;") << "the claim ends with its press";
}

TEST_F(TapTest, ReleaseTapRunsFeedbackAtOnceAndTheActionAfterItsDelay) {
    build(TapDetection::Release, TapLock::PerInstance, 11);
    click("Btn-Start");
    EXPECT_EQ(screen->stored, "start;");
    EXPECT_FALSE(screen->canTap);
    EXPECT_GT(scene().find("Btn-Start")->transform().localScale().x, 2.0f);  // grew in the tap frame
    EXPECT_EQ(AudioSystem::history().back(), "tap");
    // 0.9 s is short of the 1.0 s delay, and the further 0.15 s passes it.
    runFor(0.9);
    EXPECT_EQ(screen->actions, "");
    runFor(0.15);
    EXPECT_EQ(screen->actions, "start;");
}

TEST_F(TapTest, UnknownNamesAndMissesDoNothing) {
    build(TapDetection::Release, TapLock::PerInstance, 11);
    // Sounds of earlier play would make the empty-history check below meaningless.
    AudioSystem::clearHistory();
    click("Logo");
    frames(1, 1.0 / 60.0, [] { InputState::get().mouseButton(0, true, {5, 5}); });
    frames(1, 1.0 / 60.0, [] { InputState::get().mouseButton(0, false, {5, 5}); });
    runFor(1.5);
    EXPECT_TRUE(screen->canTap);
    EXPECT_EQ(screen->stored + screen->actions, "");
    EXPECT_TRUE(AudioSystem::history().empty());
}

TEST_F(TapTest, PerInstanceLockReopensWhenThePressAnimationEnds) {
    build(TapDetection::Release, TapLock::PerInstance, 11);
    click("Btn-Start");
    runFor(0.2);
    EXPECT_TRUE(screen->canTap);
    EXPECT_EQ(scene().find("Btn-Start")->transform().localScale(), glm::vec3(2, 1, 0.5f));
    click("Btn-Back");  // accepted although the first action still waits
    runFor(1.0);
    // Start is tapped first but waits 1.0 s. Back follows about 0.2 s later and waits 0.5 s, so it
    // acts at about 0.7 s and comes first in the string.
    EXPECT_EQ(screen->actions, "back;start;");
}

TEST_F(TapTest, ClassWideLockHoldsForOneSecondWhateverIsTapped) {
    build(TapDetection::Release, TapLock::ClassWide, 9);
    click("Btn-Back");
    runFor(0.5);
    // Back's own action is due by now, yet the lock holds for its full second. An accepted tap
    // would have written "start;" at once, so the empty string shows the refusal.
    click("Btn-Start");
    EXPECT_EQ(screen->stored, "");
    EXPECT_FALSE(TapScreen::classWideCanTap);
    runFor(0.6);
    EXPECT_TRUE(TapScreen::classWideCanTap);
    EXPECT_EQ(screen->actions, "back;");
}

TEST_F(TapTest, PressStyleReactsOnTheDownEdge) {
    build(TapDetection::Press, TapLock::None, 11);
    const glm::vec2 p = at("Btn-Back");
    // No release is ever sent, so the action can come only from the press.
    frames(1, 1.0 / 60.0, [&] { InputState::get().mouseButton(0, true, p); });
    EXPECT_EQ(screen->canTap, true);
    runFor(0.6);
    EXPECT_EQ(screen->actions, "back;");
}

TEST_F(TapTest, OnlyTheFirstFingerCountsAndAMouseReleaseWinsOverAnOpenTouch) {
    build(TapDetection::Release, TapLock::PerInstance, 11);
    const glm::vec2 start = at("Btn-Start"), back = at("Btn-Back");
    // Both fingers land in one frame, and the second is lifted over Btn-Back while the first stays
    // down. Only the later lift of finger 1 may count, so the result is "start;" alone.
    frames(1, 1.0 / 60.0, [&] {
        InputState::get().touch(1, TouchPhase::Began, start);
        InputState::get().touch(2, TouchPhase::Began, back);
    });
    frames(1, 1.0 / 60.0, [&] { InputState::get().touch(2, TouchPhase::Ended, back); });
    runFor(1.2);
    EXPECT_EQ(screen->actions, "");  // the second finger's lift is ignored
    frames(1, 1.0 / 60.0, [&] { InputState::get().touch(1, TouchPhase::Ended, start); });
    runFor(1.2);
    EXPECT_EQ(screen->actions, "start;");

    // A touch still down and a mouse release in the same frame: the mouse release counts.
    frames(1, 1.0 / 60.0, [&] { InputState::get().touch(3, TouchPhase::Began, start); });
    // The input state is set by hand from here, without running a frame, so that releasePosition()
    // can be asked directly. With the touch merely held there is no release to report; setting
    // up[0] then adds the mouse release.
    InputState::get().beginFrame();
    EXPECT_EQ(TapHandler::releasePosition(), std::nullopt);
    InputState::get().up[0] = true;
    InputState::get().mouse = back;
    EXPECT_EQ(TapHandler::releasePosition(), std::optional<glm::vec3>(glm::vec3(back, 0)));
}

TEST_F(TapTest, PressAnimationKeepsZAndHandlesNegativeScale) {
    build(TapDetection::Release, TapLock::PerInstance, 11);
    GameObject& b = *scene().find("Btn-Start");
    b.transform().setLocalScale({-2, 1, 0.5f});
    float peak = 0.0f;
    click("Btn-Start");
    for (int i = 0; i < 20; ++i) {
        frames(1);
        // A mirrored button grows away from zero, from -2 to -2.2, so its peak is the smallest
        // value and not the largest.
        peak = std::min(peak, b.transform().localScale().x);
        EXPECT_EQ(b.transform().localScale().z, 0.5f);
    }
    EXPECT_NEAR(peak, -2.2f, 1e-4f);
    EXPECT_EQ(b.transform().localScale(), glm::vec3(-2, 1, 0.5f));
    EXPECT_TRUE(screen->canTap);
}

TEST_F(TapTest, LockReopensEvenWhenTheShrinkIsSkipped) {
    build(TapDetection::Release, TapLock::PerInstance, 11);
    GameObject& b = *scene().find("Btn-Start");
    click("Btn-Start");
    for (int i = 0; i < 20; ++i) {
        // Forced below the resting width of 2 before each frame, so the animation never finds the
        // grown button it expects. The lock must not depend on the button returning to its size,
        // or the screen would stay dead.
        b.transform().setLocalScale({1.0f, 1, 0.5f});  // something else keeps rescaling it
        frames(1);
    }
    EXPECT_TRUE(screen->canTap);
}

TEST_F(TestWorld, RotatorAndPulsesFollowGameTime) {
    load("S", [](Scene& s) {
        s.create("r").addComponent<Rotator>().speed = 90;
        s.create("p").addComponent<ScaleAnimator>();
        GameObject& h = s.create("h");
        h.transform().setLocalScale({1, 1, 3});
        h.addComponent<HeartBeatAnimationEffect>();
    });
    runFor(1.0);
    // 90 degrees per second for one second. The tolerance of 2 degrees leaves room for one frame
    // more or less, which is 1.5 degrees at 60 frames per second.
    EXPECT_NEAR(scene().find("r")->transform().eulerAngles().z, 90.0f, 2.0f);
    EXPECT_NEAR(scene().find("r")->transform().eulerAngles().y, 180.0f, 1e-3f);
    float peak = 0.0f, peakHeart = 0.0f;
    for (int i = 0; i < 180; ++i) {
        frames(1);
        peak = std::max(peak, scene().find("p")->transform().localScale().x);
        peakHeart = std::max(peakHeart, scene().find("h")->transform().localScale().y);
        // The depth starts at 3 and not at 1, so a pulse that wrote the same factor to all axes
        // would be noticed.
        EXPECT_EQ(scene().find("h")->transform().localScale().z, 3.0f);
    }
    EXPECT_NEAR(peak, 1.2f, 1e-4f);
    EXPECT_NEAR(peakHeart, 1.2f, 1e-4f);
}

}  // namespace
}  // namespace discup::test
