// The parts of the window backend that need no GL context: trails, mipmaps, PNG writing, the
// still picture's bookkeeping, and the drop-down's layout and pointer handling.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "content/Image.h"
#include "platform/render/GpuCache.h"
#include "platform/render/Renderers.h"
#include "platform/render/Screenshot.h"
#include "platform/render/StillPicture.h"
#include "platform/render/TrailPath.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestWorld.h"

namespace discup::test {
namespace {

TEST(TrailPath, KeepsSpacedPointsForItsTimeAndForgetsThemOnClear) {
    TrailRenderer trail;
    trail.time = 0.5f;
    TrailPath path;
    path.update(trail, {0, 0, 0}, 0.0);
    path.update(trail, {0.01f, 0, 0}, 0.1);  // closer than the spacing: no new point
    path.update(trail, {1, 0, 0}, 0.2);
    path.update(trail, {2, 0, 0}, 0.4);
    ASSERT_EQ(path.points().size(), 3u);
    path.update(trail, {3, 0, 0}, 0.65);  // the point from t = 0 is older than 0.5 s
    EXPECT_EQ(path.points().front().position, glm::vec3(1, 0, 0));
    trail.emitting = false;
    path.update(trail, {9, 0, 0}, 0.7);
    EXPECT_EQ(path.points().back().position, glm::vec3(3, 0, 0)) << "no points while not emitting";
    trail.emitting = true;
    trail.clear();
    path.update(trail, {5, 0, 0}, 0.75);
    EXPECT_EQ(path.points().size(), 1u) << "clear() drops the old ribbon";
}

TEST(TrailPath, RibbonFacesTheCameraAndFadesFromHeadToTail) {
    TrailRenderer trail;
    trail.time = 1.0f;
    trail.startWidth = 0.4f;
    trail.endWidth = 0.0f;
    trail.color = {1, 1, 1, 0.8f};
    TrailPath path;
    path.update(trail, {0, 0, -0.5f}, 0.0);
    path.update(trail, {1, 0, -0.5f}, 0.5);
    std::vector<TrailPath::Vertex> strip;
    path.ribbon(trail, 0.5, {0, 0, 1}, strip);
    ASSERT_EQ(strip.size(), 4u);
    // Head first: full width across the motion (along y, in the pitch plane), full alpha.
    EXPECT_NEAR(std::abs(strip[0].position.y - strip[1].position.y), 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(strip[0].position.z, -0.5f);
    EXPECT_FLOAT_EQ(strip[0].color.a, 0.8f);
    // Tail, half its time old: half width, half alpha.
    EXPECT_NEAR(std::abs(strip[2].position.y - strip[3].position.y), 0.2f, 1e-5f);
    EXPECT_NEAR(strip[2].color.a, 0.4f, 1e-5f);
    TrailPath lone;
    lone.update(trail, {0, 0, 0}, 0.0);
    lone.ribbon(trail, 0.0, {0, 0, 1}, strip);
    EXPECT_TRUE(strip.empty());
}

// A disc that moves must leave the still picture in the very frame it moves, or the picture
// would show it where it stood; it goes back in once it has stood still for the whole wait.
TEST(StillPicture, AThingLeavesThePictureTheFrameItChangesAndReturnsOnceItStandsStill) {
    SteadyTracker tracker(3);
    int disc = 0, ball = 0;
    std::uint64_t frame = 1;
    EXPECT_FALSE(tracker.steady(&disc, 7, frame)) << "new: not yet";
    for (frame = 2; frame <= 3; ++frame) EXPECT_FALSE(tracker.steady(&disc, 7, frame));
    EXPECT_TRUE(tracker.steady(&disc, 7, frame = 4)) << "the same in three frames after its first";
    EXPECT_FALSE(tracker.steady(&disc, 8, frame = 5)) << "moved: out of the picture at once";
    EXPECT_FALSE(tracker.steady(&disc, 8, frame = 6));
    EXPECT_FALSE(tracker.steady(&disc, 8, frame = 7));
    EXPECT_TRUE(tracker.steady(&disc, 8, frame = 8));
    EXPECT_FALSE(tracker.steady(&disc, 7, frame = 9)) << "back to an earlier look is a change too";

    // Not drawn for a frame (hidden, or another thing made at its address): it starts over.
    for (frame = 10; frame <= 13; ++frame) EXPECT_EQ(tracker.steady(&ball, 1, frame), frame == 13);
    EXPECT_FALSE(tracker.steady(&ball, 1, frame = 15));
    tracker.forgetUnseen(frame);
    EXPECT_EQ(tracker.size(), 1u) << "the disc, not drawn in frame 15, is forgotten";
}

// The boxes drawn again over the picture must hold every pixel of what changed (else the stale
// picture shows there) and must not overlap (else blended layers are blended twice there).
TEST(StillPicture, ChangedBoxesAreCoveredWholeAndOnlyOnce) {
    struct Case {
        const char* what;
        std::vector<PixelBox> boxes;
        std::size_t most, expectedCount;
    } cases[] = {
        {"apart", {{0, 0, 10, 10}, {20, 0, 30, 10}}, 24, 2},
        {"edges that touch do not overlap", {{0, 0, 10, 10}, {10, 0, 20, 10}}, 24, 2},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 15, 15}}, 24, 1},
        // The first two are apart, and so are the last two; the first and the last make a box
        // that meets the middle one.
        {"a chain", {{0, 0, 10, 2}, {8, 8, 12, 12}, {0, 0, 2, 10}}, 24, 1},
        {"empty boxes are dropped", {{5, 5, 5, 9}, {0, 0, 4, 4}, {3, 3, 1, 8}}, 24, 1},
        {"too many become one", {{0, 0, 2, 2}, {4, 0, 6, 2}, {8, 0, 10, 2}, {12, 0, 14, 2}}, 3, 1},
    };
    for (const Case& c : cases) {
        const std::vector<PixelBox> cover = disjointCover(c.boxes, c.most);
        EXPECT_EQ(cover.size(), c.expectedCount) << c.what;
        for (const PixelBox& b : c.boxes) {
            if (b.empty()) continue;
            const bool held = std::any_of(cover.begin(), cover.end(), [&](const PixelBox& p) {
                return p.x0 <= b.x0 && p.y0 <= b.y0 && p.x1 >= b.x1 && p.y1 >= b.y1;
            });
            EXPECT_TRUE(held) << c.what << ": box " << b.x0 << "," << b.y0 << " not covered";
        }
        for (std::size_t i = 0; i < cover.size(); ++i)
            for (std::size_t j = i + 1; j < cover.size(); ++j) EXPECT_FALSE(cover[i].meets(cover[j])) << c.what;
    }
}

TEST(Mipmaps, HalvingAveragesInLinearLightAndIgnoresTransparentColour) {
    // 2x2: black and white on the top row, a transparent red and an opaque white below.
    const content::Image in{2, 2, {0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255}};
    const content::Image out = halveImage(in);
    ASSERT_EQ(out.width, 1);
    ASSERT_EQ(out.height, 1);
    // Linear mean of 0, 1, 1 is 2/3; encoded that is about 0.83 (212), not the 170 of a plain mean.
    EXPECT_NEAR(out.rgba[0], 212, 2);
    EXPECT_NEAR(out.rgba[1], 212, 2) << "the transparent red must not tint the result";
    EXPECT_NEAR(out.rgba[3], 191, 1);
    const content::Image odd = halveImage(content::Image{3, 1, std::vector<std::uint8_t>(12, 200)});
    EXPECT_EQ(odd.width, 1);
    EXPECT_EQ(odd.height, 1);
    EXPECT_NEAR(odd.rgba[0], 200, 1);
}

TEST(Screenshot, WritesThePictureTopRowFirst) {
    TempDir dir("png");
    // Two rows as GL reads them: bottom (red) first, then top (blue).
    const std::vector<std::uint8_t> rgb = {255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255};
    ASSERT_TRUE(writePngBottomUp(dir.file("s.png"), 2, 2, rgb));
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(dir.file("s.png").c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(px[2], 255) << "top row is blue";
    EXPECT_EQ(px[6 + 0], 255) << "bottom row is red";
    stbi_image_free(px);
    EXPECT_FALSE(writePngBottomUp(dir.file("no/such/folder/s.png"), 2, 2, rgb));
    EXPECT_FALSE(writePngBottomUp(dir.file("short.png"), 4, 4, rgb));
    EXPECT_FALSE(writePngBottomUp("/dev/full", 2, 2, rgb)) << "a write that fails is no screenshot";
}

class DropdownInput : public TestWorld {
protected:
    Dropdown& make(glm::vec2 anchor) {
        load("S", [anchor](Scene& s) {
            auto& d = s.create("menu").addComponent<Dropdown>();
            d.options = {"A", "B", "C"};
            d.anchor = anchor;
            d.size = {200, 40};
        });
        auto* d = scene().find("menu")->getComponent<Dropdown>();
        d->onValueChanged = [this](int v) { chosen.push_back(v); };
        return *d;
    }
    void click(glm::vec2 at) {
        frames(1, 1.0 / 60, [at] { InputState::get().mouseButton(0, true, at); });
        frames(1, 1.0 / 60, [at] { InputState::get().mouseButton(0, false, at); });
    }
    static glm::vec2 centre(const PixelRect& r) { return r.min + r.size * 0.5f; }
    std::vector<int> chosen;
};

TEST_F(DropdownInput, ClicksOpenSelectAndCloseAtAnyScreenSize) {
    Screen::setSize(1280, 720);
    Dropdown& d = make({0.5f, 0.5f});
    EXPECT_EQ(d.headerRect().min, glm::vec2(540, 340));
    EXPECT_EQ(d.optionRect(1).min, glm::vec2(540, 260)) << "the list opens below";
    click(centre(d.optionRect(1)));
    EXPECT_TRUE(chosen.empty()) << "a closed list has no options to hit";
    click(centre(d.headerRect()));
    EXPECT_TRUE(d.expanded);
    click(centre(d.optionRect(2)));
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_FALSE(d.expanded);
    click(centre(d.headerRect()));
    click({5, 5});
    EXPECT_FALSE(d.expanded) << "a click elsewhere closes it";
    EXPECT_EQ(d.value, 2);

    Screen::setSize(2560, 1440);  // twice the 720 p size: the box doubles
    EXPECT_EQ(d.headerRect().size, glm::vec2(400, 80));
}

TEST_F(DropdownInput, ListOpensUpwardNearTheBottom) {
    Screen::setSize(1280, 720);
    Dropdown& d = make({0.5f, 0.08f});
    EXPECT_GT(d.optionRect(0).min.y, d.headerRect().min.y);
    click(centre(d.headerRect()));
    click(centre(d.optionRect(1)));
    EXPECT_EQ(chosen, std::vector<int>{1});
}

TEST_F(DropdownInput, ChoosingTheShownOptionOnlyClosesTheList) {
    Screen::setSize(1280, 720);
    Dropdown& d = make({0.5f, 0.5f});
    click(centre(d.headerRect()));
    click(centre(d.optionRect(0)));
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(d.expanded);
    d.select(0);
    EXPECT_TRUE(chosen.empty()) << "select() reports changes only";
}

TEST_F(DropdownInput, PressesOnTheDropDownAreClaimedUntilTheRelease) {
    Screen::setSize(1280, 720);
    Dropdown& d = make({0.5f, 0.5f});
    const glm::vec2 at = centre(d.headerRect());
    frames(1, 1.0 / 60, [at] { InputState::get().mouseButton(0, true, at); });
    EXPECT_TRUE(Input::pointerClaimed());
    frames(1, 1.0 / 60, [at] { InputState::get().mouseButton(0, false, at); });
    EXPECT_TRUE(Input::pointerClaimed()) << "the release belongs to the same press";
    frames(1);
    EXPECT_FALSE(Input::pointerClaimed());
    click({5, 5});  // closes the open list: claimed too
    EXPECT_FALSE(d.expanded);
    frames(1, 1.0 / 60, [] { InputState::get().mouseButton(0, true, {5, 5}); });
    EXPECT_FALSE(Input::pointerClaimed()) << "a press beside a closed list is the scene's";
    frames(1, 1.0 / 60, [] { InputState::get().mouseButton(0, false, {5, 5}); });
}

}  // namespace
}  // namespace discup::test
