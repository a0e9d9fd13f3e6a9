/*
 * Plays short scripts of timed pointer, touch and key commands against a small scene and checks
 * what a component sees through Input. The fixture builds a camera, two named targets and a spy;
 * play() parses the text, then steps frames, letting the script write input before the engine
 * updates the spy. The spy's trace gives the order of events, and its last held position, turned
 * back into world space, shows where the pointer was. Two plain tests check that bad text and
 * unfit files are refused with an exact message.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/input/Script.h"
#include "platform/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace discup::test {
namespace {

// Records what the pointer did each frame, as a disc's controller would see it.
class PointerSpy : public Component {
public:
    // The checks run in a fixed order, so events of one frame give one predictable trace: a touch
    // that ends reads "up;touch-end;" because the mouse button it drives is tested first. Position
    // is taken just while button 0 is held, so last keeps the final held spot after the release.
    void update() override {
        if (Input::getMouseButtonDown(0)) trace += "down;";
        if (Input::getMouseButtonUp(0)) trace += "up;";
        if (Input::getMouseButton(0)) last = Input::mousePosition();
        for (Key k : {Key::P, Key::Escape})
            if (Input::getKeyDown(k)) trace += k == Key::P ? "P;" : "Esc;";
        if (Input::getKeyUp(Key::P)) trace += "P-up;";
        if (Input::touchCount() > 0 && Input::getTouch(0).phase == TouchPhase::Ended) trace += "touch-end;";
    }
    std::string trace;
    glm::vec3 last{0.0f};
};

class ScriptRun : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        load("S", [](Scene& s) {
            GameObject& cam = s.create("cam", "MainCamera");
            cam.transform().setPosition({0, 0, -10});
            auto& c = cam.addComponent<Camera>();
            c.orthographic = true;
            c.orthographicSize = 10.0f;
            s.create("disc").transform().setPosition({-2, 1, -0.5f});
            s.create("Summary-Shots to goal").transform().setPosition({3, -4, -0.5f});
            s.create("spy").addComponent<PointerSpy>();
        });
        spy = scene().find("spy")->getComponent<PointerSpy>();
    }
    // Frames last 1/60 s, so 0.5 seconds gives 30 of them. beginFrame() comes before apply() so
    // that the script's input belongs to the new frame, and the engine runs last so that
    // components see it. A parse error ends play() alone: the calling test goes on to its next
    // line.
    void play(const std::string& text, double seconds) {
        std::string error;
        auto script = Script::parse(text, error);
        ASSERT_TRUE(script) << error;
        double now = 0.0;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            InputState::get().beginFrame();
            now += 1.0 / 60.0;
            script->apply(now);
            engine->frame(1.0 / 60.0);
        }
    }
    // The depth 9.5 is the distance from the camera at z -10 to the targets at z -0.5.
    glm::vec3 worldOfPointer() const { return Camera::main()->screenToWorldPoint({spy->last.x, spy->last.y, 9.5f}); }
    PointerSpy* spy = nullptr;
};

TEST_F(ScriptRun, TapPressesOverTheObjectAndReleasesNextFrame) {
    play("0.1 tap disc\n", 0.5);
    EXPECT_EQ(spy->trace, "down;up;");
    EXPECT_NEAR(worldOfPointer().x, -2.0f, 0.02f);
    EXPECT_NEAR(worldOfPointer().y, 1.0f, 0.02f);
}

TEST_F(ScriptRun, QuotedNamesMayHoldBlanksAndHashes) {
    play("0.1 tap \"Summary-Shots to goal\" # the summary label\n", 0.5);
    EXPECT_EQ(spy->trace, "down;up;");
    EXPECT_NEAR(worldOfPointer().x, 3.0f, 0.02f);
    EXPECT_NEAR(worldOfPointer().y, -4.0f, 0.02f);
}

TEST_F(ScriptRun, FlickPullsToTheOffsetThenReleases) {
    // The two numbers are an offset from the object: (-2, 1) plus (-2, 1) gives (-4, 2).
    play("0.1 flick disc -2 1 0.3\n", 1.0);
    EXPECT_EQ(spy->trace, "down;up;");
    EXPECT_NEAR(worldOfPointer().x, -4.0f, 0.02f);
    EXPECT_NEAR(worldOfPointer().y, 2.0f, 0.02f);
}

TEST_F(ScriptRun, DragKeepsHolding) {
    // Unlike flick, drag names a world point: an offset from the disc at (-2, 1) would end at (3,
    // -2).
    play("0 drag disc 5 -3 0.2\n", 1.0);
    EXPECT_EQ(spy->trace, "down;");
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_NEAR(worldOfPointer().x, 5.0f, 0.02f);
    EXPECT_NEAR(worldOfPointer().y, -3.0f, 0.02f);
}

TEST_F(ScriptRun, RawPointerTouchAndKeyVerbs) {
    play(
        "0 press 640 0\n0.1 move 640 720\n0.2 release 640 720\n"
        "0.3 touch begin 3 100 100\n0.4 touch end 3 100 100\n"
        "0.5 key P\n0.6 keydown Escape\n0.7 keyup Escape\n",
        1.0);
    // The touch drives mouse button 0 too; top-left pixel 720 is the bottom row.
    EXPECT_EQ(spy->trace, "down;up;down;up;touch-end;P;P-up;Esc;");
    // The touch at y 100 was the last held position; counted from the bottom that is 720 - 100 =
    // 620.
    EXPECT_NEAR(spy->last.y, 620.0f, 1e-3f);
}

TEST_F(ScriptRun, QuitAsksTheProgramToEnd) {
    play("0.2 quit\n", 0.5);
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(ScriptRun, MissingObjectLogsAndGoesOn) {
    // A command whose object is missing costs that command, not the run: key P still arrives.
    play("0 tap nothing\n0.1 key P\n", 0.3);
    EXPECT_TRUE(logged("[error] Script line 1: no active object named nothing"));
    EXPECT_EQ(spy->trace, "P;P-up;");
}

TEST(ScriptParse, BadLinesAreNamed) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"0 jump\n", "script line 1: unknown verb 'jump'"},
        {"# fine\nsoon tap x\n", "script line 2: 'soon' is not a time in seconds"},
        {"1 tap\n", "script line 1: wrong number of arguments for 'tap'"},
        {"1 flick d a b\n", "script line 1: flick needs numbers DX DY [DUR]"},
        {"1 key NoSuchKey\n", "script line 1: unknown key 'NoSuchKey'"},
        {"1 touch hold 1 2 3\n", "script line 1: touch needs begin, move or end"},
        {"-1 quit\n", "script line 1: '-1' is not a time in seconds"},
        {"1 tap \"Main Camera\n", "script line 1: a quoted name has no closing quote"},
        {"1 tap \"Main\"Camera\n", "script line 1: a quoted name must be followed by a blank"},
        {"1 tap Main\"Camera\"\n", "script line 1: a quote inside a word"},
        {"1 tap \"Main Camera\" extra\n", "script line 1: wrong number of arguments for 'tap'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Script::parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    std::string error;
    EXPECT_TRUE(Script::parse("# comment only\n\n0.5 quit # trailing\n1 tap \"# not a comment\"\n1 tap \"\"\n", error))
        << error;
}

TEST(ScriptLoad, OnlyARegularFileOfAtMostTheCapIsRead) {
    // A name of this process's own: copies of the suite may run side by side on one machine.
    const std::string big = ::testing::TempDir() + "discup-script-too-big-" + std::to_string(::getpid()) + ".txt";
    {
        std::ofstream f(big, std::ios::binary);
        const std::string line = "0.5 quit\n";
        // n is the count of bytes written so far and the loop goes on while it is within the cap,
        // so the file ends just over it. The inner scope closes the stream, so the full size is on
        // disk before load() looks.
        for (std::size_t n = 0; n <= Script::kMaxBytes; n += line.size()) f << line;
    }
    struct Case {
        std::string path;
        std::string error;
    } cases[] = {
        {::testing::TempDir(), "script " + ::testing::TempDir() + " is not a regular file"},
        {"/dev/zero", "script /dev/zero is not a regular file"},
        {big, "script " + big + " is larger than 4 MB"},
        {"/no/such/script.txt", "cannot read script /no/such/script.txt"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Script::load(c.path, error)) << c.path;
        EXPECT_EQ(error, c.error);
    }
    std::filesystem::remove(big);
}

}  // namespace
}  // namespace discup::test
