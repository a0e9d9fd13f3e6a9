/*
 * Checks that the 16:9 picture stays in view on other screen shapes, and that projection,
 * unprojection, pick rays and matrices agree with each other. The fixture loads a scene with one
 * tilted camera, orthographic or perspective, and the tests then resize the screen under that same
 * camera. Every query uses the screen size in force at that moment, so the size has to be set
 * before the query.
 */
#include <glm/gtc/quaternion.hpp>

#include "platform/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace discup::test {
namespace {

// A pitch-sized picture: at 16:9 its corners sit exactly on the edges of the view.
class CameraAspect : public TestWorld {
protected:
    // Loads a new scene on each call, so take the returned reference afresh for each projection
    // mode. The camera is found through its MainCamera tag.
    Camera& camera(bool orthographic) {
        load("S", [orthographic](Scene& s) {
            GameObject& o = s.create("cam", "MainCamera");
            o.transform().setPosition({0.0f, -6.0f, -20.0f});
            o.transform().setRotation(glm::angleAxis(glm::radians(-17.0f), glm::vec3(1, 0, 0)));
            auto& c = o.addComponent<Camera>();
            c.orthographic = orthographic;
            c.orthographicSize = 10.0f;
            c.fieldOfView = 40.0f;
        });
        return *Camera::main();
    }
};

struct ScreenCase {
    int width, height;
};
constexpr ScreenCase kScreens[] = {{1280, 720}, {960, 720}, {720, 1280}, {1080, 1080}, {2560, 1080}, {1920, 1200}};

TEST_F(CameraAspect, WhatThe16By9ViewShowsStaysInViewAtEveryAspect) {
    for (bool ortho : {true, false}) {
        Camera& c = camera(ortho);
        // The world points at the left and right edges, halfway up, of the 16:9 picture.
        Screen::setSize(1280, 720);
        // Unprojecting needs a depth in z. Taking that of the world origin puts all three edge
        // points at the same distance from the camera.
        const float depth = c.worldToScreenPoint({0.0f, 0.0f, 0.0f}).z;
        const glm::vec3 left = c.screenToWorldPoint({0.0f, 360.0f, depth});
        const glm::vec3 right = c.screenToWorldPoint({1280.0f, 360.0f, depth});
        // Screen y grows upwards, so 720 is the top edge of the reference picture.
        const glm::vec3 top = c.screenToWorldPoint({640.0f, 720.0f, depth});
        for (const ScreenCase& s : kScreens) {
            Screen::setSize(s.width, s.height);
            const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
            const glm::vec3 l = c.worldToScreenPoint(left), r = c.worldToScreenPoint(right),
                            t = c.worldToScreenPoint(top);
            const std::string what = std::string(ortho ? "ortho " : "perspective ") + std::to_string(s.width) + "x" +
                                     std::to_string(s.height);
            EXPECT_GE(l.x, -0.5f) << what;
            EXPECT_LE(r.x, w + 0.5f) << what;
            EXPECT_LE(t.y, h + 0.5f) << what;
            // Narrower than 16:9: the width fills the screen exactly; wider: the height does.
            if (w / h < Camera::referenceAspect) {
                // At 960x720, for instance, the two edge points must lie 960 pixels apart.
                EXPECT_NEAR(r.x - l.x, w, 1.0f) << what;
            } else {
                // At 2560x1080 the top point must land at y 1080, while the sides show more than
                // the 16:9 picture.
                EXPECT_NEAR(t.y, h, 1.0f) << what;
            }
        }
    }
}

TEST_F(CameraAspect, PickingAndProjectionAgreeOnNarrowScreens) {
    for (bool ortho : {true, false}) {
        Camera& c = camera(ortho);
        for (const ScreenCase& s : kScreens) {
            Screen::setSize(s.width, s.height);
            for (glm::vec3 p : {glm::vec3(-14.0f, 7.0f, -0.5f), glm::vec3(15.3f, -9.8f, -0.5f), glm::vec3(0.0f)}) {
                const glm::vec3 screen = c.worldToScreenPoint(p);
                const glm::vec3 back = c.screenToWorldPoint(screen);
                EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f) << s.width << "x" << s.height;
                // The pick ray through that pixel passes through the point.
                const Ray ray = c.screenPointToRay(screen);
                const glm::vec3 toPoint = p - ray.origin;
                // With a unit direction, the length of the cross product is the distance from the
                // point to the ray's line. The tolerance grows with the distance from the origin
                // because the rounding error does too.
                EXPECT_NEAR(glm::length(glm::cross(toPoint, ray.direction)), 0.0f, 2e-3f * glm::length(toPoint));
                // The matrices the renderer draws with put the point on the same pixel.
                const glm::vec4 clip = c.projectionMatrix() * c.viewMatrix() * glm::vec4(p, 1.0f);
                // Dividing by w gives -1 to 1 across the view, which is mapped here to 0 to the
                // width: 0 becomes the middle column.
                EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f * static_cast<float>(s.width), screen.x, 0.05f);
                EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f * static_cast<float>(s.height), screen.y, 0.05f);
            }
        }
    }
}

}  // namespace
}  // namespace discup::test
