#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "pitch/mouseFollow.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace discup::test {
namespace {

// The marker stays under the pointer whatever changed since the frame before: the pointer, the
// camera's pose or lens, the screen, or the marker itself moved by someone else. Every frame's
// place is the one worked out afresh from that frame's pointer and camera.
class MouseFollowTest : public TestWorld {
protected:
    GameObject* marker = nullptr;
    Camera* camera = nullptr;

    void SetUp() override {
        TestWorld::SetUp();
        load("Follow", [this](Scene& s) {
            GameObject& cam = s.create("cam", "MainCamera");
            cam.transform().setPosition({0, 0, -10});
            camera = &cam.addComponent<Camera>();
            marker = &s.create("marker");
            marker->addComponent<mouseFollow>();
        });
        frames(1);
    }

    glm::vec3 expected(glm::vec2 pointer) const {
        const glm::vec3 p = camera->screenToWorldPoint({pointer.x, pointer.y, 10.0f});
        return {p.x, p.y, -0.5f};
    }
};

TEST_F(MouseFollowTest, TheMarkerIsUnderThePointerAfterEveryKindOfChange) {
    struct Case {
        const char* change;
        std::function<void()> make;
    } cases[] = {
        {"nothing", [] {}},
        {"the pointer moved",
         [] {
             InputState::get().mouseMove({300, 200});
         }},
        {"the camera moved",
         [this] {
             camera->transform().setPosition({2, 1, -10});
         }},
        {"the camera turned",
         [this] { camera->transform().setRotation(glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 0, 1))); }},
        {"the lens widened", [this] { camera->fieldOfView = 80.0f; }},
        {"the camera became orthographic", [this] { camera->orthographic = true; }},
        {"the screen changed", [] { Screen::setSize(800, 600); }},
        {"the marker was moved away",
         [this] {
             marker->transform().setPosition({9, 9, 3});
         }},
        {"nothing again", [] {}},
    };
    InputState::get().mouseMove({640, 360});
    for (const Case& c : cases) {
        c.make();
        frames(1);
        const glm::vec3 at = marker->transform().position(), want = expected(Input::mousePosition());
        EXPECT_NEAR(at.x, want.x, 1e-4f) << c.change;
        EXPECT_NEAR(at.y, want.y, 1e-4f) << c.change;
        EXPECT_FLOAT_EQ(at.z, -0.5f) << c.change;
    }
}

}  // namespace
}  // namespace discup::test
