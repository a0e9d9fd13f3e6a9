// The window backend as a whole program under Xvfb with Mesa's software renderer: it opens,
// renders the match scene (the Sample scene while the match scenes are not built), saves
// screenshots of the expected size that are not blank, and takes taps through SDL's events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <tuple>

#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "scenes/SceneRegistry.h"
#include "tests/support/ConsentAnswered.h"
#include "tests/support/PngPixels.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestWorld.h"

namespace discup::test {
namespace {

std::string sceneToShoot() {
    SceneManager::reset();
    registerGameScenes();
    const std::string name = SceneManager::hasScene("GameWorld") ? "GameWorld" : "Sample";
    SceneManager::reset();
    return name;
}

struct Picture {
    int width = 0, height = 0;
    std::size_t colours = 0;
};

Picture readPicture(const std::string& path) {
    const RgbImage image = readRgbImage(path);
    std::set<std::tuple<int, int, int>> seen;
    for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3)
        seen.emplace(image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]);
    return {image.width, image.height, seen.size()};
}

TEST(WindowEndToEnd, ScreenshotsOfTheMatchSceneHaveTheWindowSizeAndAreNotBlank) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir("e2e-window");
    const std::string scene = sceneToShoot();
    // Desktop GL 3.3 core, and OpenGL ES 3.0 as on a phone: the same renderer and shaders.
    struct Case {
        const char* window;
        int width, height;
        bool gles;
    } cases[] = {{"1280x720", 1280, 720, false}, {"960x720", 960, 720, false}, {"1280x720", 1280, 720, true}};
    for (const Case& c : cases) {
        const std::string kind = c.gles ? "es" : "core";
        const std::string shot = dir.file("shot-" + kind + "-" + c.window + ".png");
        std::vector<std::string> args = {"--scene",
                                         scene,
                                         "--window",
                                         c.window,
                                         "--run-seconds",
                                         "2.1",
                                         "--screenshot-at",
                                         "2",
                                         shot,
                                         "--prefs",
                                         dir.file("p.sqlite3"),
                                         "--seed",
                                         "3"};
        if (c.gles) args.push_back("--gles");
        auto r = runUnderXvfb(args, dir.file("err.txt"));
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        EXPECT_NE(r.errors.find(c.gles ? "[info] GL context: OpenGL ES 3." : "[info] GL context: "), std::string::npos)
            << r.errors;
        EXPECT_NE(r.errors.find("[info] Screenshot saved: " + shot), std::string::npos) << r.errors;
        EXPECT_NE(r.errors.find("[info] First frame shown after"), std::string::npos) << r.errors;
        EXPECT_EQ(unexpectedErrors(r.errors), "") << r.errors;
        const Picture p = readPicture(shot);
        EXPECT_EQ(p.width, c.width) << scene << " " << kind << " " << c.window;
        EXPECT_EQ(p.height, c.height) << scene << " " << kind << " " << c.window;
        EXPECT_GT(p.colours, 400u) << scene << " " << kind << " " << c.window << " looks blank";
    }
}

// The mean brightness (0..255, all three channels) of a rectangle of a picture, given as fractions
// of its width and height from the top left; -1 when it cannot be read.
double meanBrightness(const std::string& path, double x0, double y0, double x1, double y1) {
    const RgbImage image = readRgbImage(path);
    if (image.empty()) return -1.0;
    double sum = 0.0;
    std::size_t count = 0;
    for (int y = static_cast<int>(y0 * image.height); y < static_cast<int>(y1 * image.height); ++y)
        for (int x = static_cast<int>(x0 * image.width); x < static_cast<int>(x1 * image.width); ++x, count += 3)
            for (int c = 0; c < 3; ++c) sum += image.pixel(x, y)[c];
    return count ? sum / static_cast<double>(count) : -1.0;
}

// The first run's consent question lays its veil over the whole menu: the top bar's wins, coins
// and quit button are dimmed as much as the row of buttons at the bottom. Two runs, each seen
// when it has settled: a first run (the question stays up until it is answered) and a run of a
// player who answered both questions.
TEST(WindowEndToEnd, TheConsentQuestionsVeilDimsTheTopBarAsTheRestOfTheMenu) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir("e2e-veil");
    {
        PrefsStore answered(dir.file("answered.sqlite3"));
        for (auto [key, value] : kConsentAnswered) answered.setInt(key, value);
    }
    auto shoot = [&](const std::string& store, const std::string& shot) {
        auto r = runUnderXvfb({"--scene", "Menu", "--run-seconds", "3.5", "--prefs", dir.file(store), "--screenshot-at",
                               "3", dir.file(shot)},
                              dir.file("err.txt"));
        EXPECT_EQ(r.exitCode, 0) << r.errors;
        return dir.file(shot);
    };
    const std::string veiled = shoot("first.sqlite3", "veiled.png"), clear = shoot("answered.sqlite3", "clear.png");
    struct Part {
        const char* what;
        double x0, y0, x1, y1;
    } parts[] = {
        {"the wins", 0.0, 0.0, 0.2, 0.12},
        {"the coins and the quit button", 0.68, 0.0, 1.0, 0.12},
        {"the bottom row", 0.0, 0.88, 1.0, 1.0},
    };
    for (const Part& p : parts) {
        const double under = meanBrightness(veiled, p.x0, p.y0, p.x1, p.y1);
        const double open = meanBrightness(clear, p.x0, p.y0, p.x1, p.y1);
        ASSERT_GT(open, 0.0) << p.what;
        EXPECT_LT(under, 0.6 * open) << p.what << ": " << under << " under the veil, " << open << " without";
    }
}

// OpenGL ES resolves a multisampled picture only onto the same rectangle: a view letterboxed in a
// portrait window (as on a phone held upright, or a browser's window) must still be drawn there.
TEST(WindowEndToEnd, ALetterboxedViewIsDrawnOnOpenGlEsWithMultisampling) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir("e2e-es-letterbox");
    const std::string scene = sceneToShoot();
    const std::string shot = dir.file("shot.png");
    auto r = runUnderXvfb({"--scene", scene, "--gles", "--window", "600x900", "--run-seconds", "1.6", "--screenshot-at",
                           "1.5", shot, "--prefs", dir.file("p.sqlite3"), "--seed", "3"},
                          dir.file("err.txt"), "DISCUP_MSAA=4");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const Picture p = readPicture(shot);
    EXPECT_EQ(p.width, 600);
    EXPECT_EQ(p.height, 900);
    EXPECT_GT(p.colours, 400u) << scene << ": the letterboxed view is blank";
}

// A safe-area inset moves the view off the window's corner: every part of the picture drawn
// piece by piece (the stands around the pitch) lands in the view, and only the inset stays black.
TEST(WindowEndToEnd, ASafeAreaInsetLeavesOnlyItsOwnMarginBlack) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir("e2e-safe-area");
    const std::string scene = sceneToShoot();
    const std::string shot = dir.file("shot.png");
    auto r = runUnderXvfb({"--scene", scene, "--window", "1280x720", "--safe-area", "120,0,0,40", "--run-seconds", "3",
                           "--screenshot-at", "2", shot, "--prefs", dir.file("p.sqlite3"), "--seed", "3"},
                          dir.file("err.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const RgbImage image = readRgbImage(shot);
    ASSERT_FALSE(image.empty()) << r.errors;
    std::size_t black = 0;
    for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3)
        black += image.rgb[i] == 0 && image.rgb[i + 1] == 0 && image.rgb[i + 2] == 0;
    const std::size_t inset = 120 * 720 + (1280 - 120) * 40;
    EXPECT_LE(black, inset + 1280 * 720 / 100) << scene << ": black pixels beyond the inset";
}

TEST(WindowEndToEnd, AScreenshotThatCannotBeWrittenEndsTheRunWithCodeOne) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir("e2e-window-bad");
    const std::string shot = dir.file("missing-folder/shot.png");
    auto r = runUnderXvfb(
        {"--scene", "Sample", "--run-seconds", "2", "--screenshot-at", "0", shot, "--prefs", dir.file("p.sqlite3")},
        dir.file("err.txt"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.errors.find("discup: cannot write screenshot " + shot + "\n"), std::string::npos) << r.errors;
}

// The pictures of a window's first frame are cached beside a store file for the next start; a
// store in memory has no "beside" and must leave the working folder as it was.
TEST(WindowEndToEnd, OnlyAStoreFileGetsThePictureCacheBesideIt) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir("e2e-picture-cache");
    const std::filesystem::path work = dir.path / "work";
    std::filesystem::create_directories(work);
    for (const char* store : {":memory:", "p.sqlite3"}) {
        auto r = runUnderXvfb({"--scene", "Menu", "--run-seconds", "1", "--prefs", store}, dir.file("err.txt"), "",
                              "env -C " + shellQuote(work.string()) + " ");
        ASSERT_EQ(r.exitCode, 0) << store << ": " << r.errors;
    }
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(work)) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"p.sqlite3", "p.sqlite3.first-pictures"}));
}

TEST(WindowEndToEnd, TheMatchIsHeardThroughTheMixer) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir("e2e-window-audio");
    // SDL's disk driver stands in for a sound card: it writes the mixed float stereo stream to a file.
    const std::string raw = dir.file("out.raw");
    auto r = runUnderXvfb({"--scene", sceneToShoot(), "--run-seconds", "2.5", "--prefs", dir.file("p.sqlite3")},
                          dir.file("err.txt"), "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + shellQuote(raw));
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    std::ifstream f(raw, std::ios::binary);
    std::vector<float> samples;
    for (float x; f.read(reinterpret_cast<char*>(&x), sizeof x);) samples.push_back(x);
    ASSERT_GT(samples.size(), 44100u) << "about a second of stereo output at least";
    std::size_t loud = 0;
    float peak = 0.0f;
    for (float x : samples) {
        loud += std::abs(x) > 0.01f;
        peak = std::max(peak, std::abs(x));
    }
    EXPECT_GT(loud, samples.size() / 100) << "the scene's sounds reach the output";
    EXPECT_LE(peak, 1.0f) << "the limiter keeps the mix in range";
}

// A tap in the window through SDL's own events. XTest clicks at one pixel (discup_xtap) while the
// menu runs; with SDL_MOUSE_TOUCH_EVENTS=1 SDL makes a finger of the mouse and the game takes the
// mouse only as that finger, so the World Cup button is tapped by a touch, as on a phone. Without
// it the same clicks are the desktop's mouse and open the same menu. The clicks go on until the
// run ends: the pixel is clear of every button of the world menu.
class WindowTouch : public TestWorld {
protected:
    // Window pixels (origin top left) of a 1280x720 window over the right end of the menu's World Cup button.
    static std::pair<int, int> worldCupPixel() {
        registerGameScenes();
        for (auto [key, value] : kConsentAnswered) Prefs::setInt(key, value);
        SceneManager::loadNow("Menu");
        const GameObject* button = SceneManager::activeScene()->find("worldLeague");
        EXPECT_NE(button, nullptr);
        if (!button) return {0, 0};
        const auto* box = button->getComponent<BoxCollider>();
        const glm::vec3 c = box->worldCenter(), half = box->worldSize() * 0.5f;
        const glm::vec3 at = Camera::main()->worldToScreenPoint(c + glm::vec3(half.x * 0.8f, 0.0f, 0.0f));
        return {static_cast<int>(at.x), Screen::height() - static_cast<int>(at.y)};
    }
};

// With SDL_MOUSE_TOUCH_EVENTS=1 (a touch) and =0 (the mouse): two tests, so that the two window
// runs go side by side.
struct TapKind {
    const char* env;
    const char* as;
};

class WindowTouchKinds : public WindowTouch, public ::testing::WithParamInterface<TapKind> {};

TEST_P(WindowTouchKinds, ClicksThatSdlTurnsIntoTouchesTapAMenuButtonAsTheMouseDoes) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const auto [x, y] = worldCupPixel();
    const TapKind& c = GetParam();
    TempDir dir(std::string("e2e-window-touch-") + (std::strcmp(c.as, "a touch") == 0 ? "touch" : "mouse"));
    {
        PrefsStore store(dir.file("p.sqlite3"));
        for (auto [key, value] : kConsentAnswered) store.setInt(key, value);
    }
    const std::string tap = shellQuote(DISCUP_XTAP) + " " + std::to_string(x) + " " + std::to_string(y) + " ";
    auto r = runUnderXvfb({"--scene", "Menu", "--window", "1280x720", "--run-seconds", "8", "--prefs",
                           dir.file("p.sqlite3"), "--dump-state", dir.file("d.json")},
                          dir.file("err.txt"), c.env, tap);
    if (r.exitCode == 77) GTEST_SKIP() << "no XTest: " << r.errors;
    ASSERT_EQ(r.exitCode, 0) << c.as << ": " << r.errors;
    const auto dump = readJson(dir.file("d.json"));
    ASSERT_TRUE(dump.is_object()) << c.as << ": " << r.errors;
    EXPECT_EQ(dump["scene"].get<std::string>(), "MenuWorld") << c.as << " at " << x << "," << y;
    EXPECT_EQ(unexpectedErrors(r.errors), "") << c.as;
}

INSTANTIATE_TEST_SUITE_P(TouchAndMouse, WindowTouchKinds,
                         ::testing::Values(TapKind{"SDL_MOUSE_TOUCH_EVENTS=1", "a touch"},
                                           TapKind{"SDL_MOUSE_TOUCH_EVENTS=0", "the mouse"}),
                         [](const ::testing::TestParamInfo<TapKind>& info) {
                             return std::string(std::strcmp(info.param.as, "a touch") == 0 ? "Touch" : "Mouse");
                         });

TEST(WindowEndToEnd, WithoutADisplayItStopsWithOneLineAndCodeOne) {
    TempDir dir("e2e-window-nodisplay");
    // The second display exists nowhere: the GL driver's loader thread and SDL both fail to reach it.
    const struct {
        const char* env;
        const char* line;
    } cases[] = {
        {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
         "discup: no display available (DISPLAY and WAYLAND_DISPLAY are unset); run with --headless or under "
         "xvfb-run\n"},
        {"-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4711",
         "discup: no display available: cannot reach display :4711\n"},
    };
    for (const auto& c : cases) {
        const std::string cmd = std::string("env ") + c.env + " " + shellQuote(DISCUP_BINARY) +
                                " --scene Sample --run-seconds 1 --prefs " + shellQuote(dir.file("p.sqlite3")) + " 2>" +
                                shellQuote(dir.file("err.txt")) + " </dev/null";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.env;
        EXPECT_EQ(WEXITSTATUS(status), 1) << c.env;
        std::ifstream f(dir.file("err.txt"));
        std::stringstream ss;
        ss << f.rdbuf();
        EXPECT_EQ(ss.str(), c.line) << c.env;
    }
}

}  // namespace
}  // namespace discup::test
