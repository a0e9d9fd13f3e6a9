// Every screen at the shapes of today's phones and tablets: each button lies inside the safe part
// of the screen, overlaps no other, and is tall enough for a finger.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/render/Screen.h"
#include "scenes/SceneRegistry.h"
#include "tests/support/PenaltyWorld.h"

namespace discup::test {
namespace {

struct Rect {
    float x0, y0, x1, y1;
};

class Layout : public PenaltyWorld {
protected:
    void SetUp() override {
        PenaltyWorld::SetUp();
        Prefs::setInt("IsPenalty", 0);
        registerGameScenes();
    }
    static Rect rectOf(const BoxCollider& box) {
        const glm::vec3 c = box.worldCenter();
        const glm::vec3 h = box.worldSize() * 0.5f;
        Rect r{1e9f, 1e9f, -1e9f, -1e9f};
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                const glm::vec3 s = Camera::main()->worldToScreenPoint(c + glm::vec3(sx * h.x, sy * h.y, -h.z));
                r.x0 = std::min(r.x0, s.x), r.y0 = std::min(r.y0, s.y);
                r.x1 = std::max(r.x1, s.x), r.y1 = std::max(r.y1, s.y);
            }
        return r;
    }
};

// The buttons a player can tap on the running scene: enabled boxes of active objects that have a
// caption or a button face (the pitch's walls and goal triggers are boxes too).
std::vector<std::pair<std::string, const BoxCollider*>> buttonsOf(Scene& scene) {
    std::vector<std::pair<std::string, const BoxCollider*>> out;
    for (const auto& o : scene.objects()) {
        if (!o->activeInHierarchy()) continue;
        auto* box = o->getComponent<BoxCollider>();
        if (!box || !box->enabled()) continue;
        const auto* r = o->getComponent<MeshRenderer>();
        const bool face = r && r->material.mainTexture.rfind("button-", 0) == 0;
        if (!face && !scene.findIncludingInactive(o->name() + "-caption")) continue;
        out.emplace_back(o->name(), box);
    }
    return out;
}

TEST_F(Layout, EveryButtonFitsOverlapsNoneAndIsTallEnoughAtEveryShape) {
    struct Shape {
        const char* name;
        int width, height;
        float minHeight;  // pixels: 7 mm on a 400 dpi phone, where the shape is a phone's
    } shapes[] = {
        {"19.5:9 phone", 2340, 1080, 110.0f},
        {"20:9 phone", 2400, 1080, 110.0f},
        {"16:9", 1280, 720, 0.0f},
        {"4:3 tablet", 1024, 768, 0.0f},
    };
    for (const Shape& shape : shapes) {
        Screen::setSize(shape.width, shape.height);
        for (const std::string& name : SceneManager::sceneNames()) {
            if (name == "Sample" || name == "RenderShowcase") continue;
            SceneManager::loadNow(name);
            runFor(1.5);
            const auto buttons = buttonsOf(scene());
            std::vector<Rect> rects;
            for (const auto& [button, box] : buttons) {
                const Rect r = rectOf(*box);
                const std::string where = std::string(shape.name) + " " + name + " " + button;
                EXPECT_GE(r.x0, -0.5f) << where;
                EXPECT_GE(r.y0, -0.5f) << where;
                EXPECT_LE(r.x1, shape.width + 0.5f) << where;
                EXPECT_LE(r.y1, shape.height + 0.5f) << where;
                EXPECT_GE(r.y1 - r.y0, shape.minHeight) << where;
                rects.push_back(r);
            }
            for (std::size_t i = 0; i < rects.size(); ++i)
                for (std::size_t j = i + 1; j < rects.size(); ++j) {
                    const Rect& a = rects[i];
                    const Rect& b = rects[j];
                    const bool overlap = a.x0 < b.x1 - 0.5f && b.x0 < a.x1 - 0.5f && a.y0 < b.y1 - 0.5f && b.y0 < a.y1 - 0.5f;
                    EXPECT_FALSE(overlap) << shape.name << " " << name << ": " << buttons[i].first << " overlaps "
                                          << buttons[j].first;
                }
        }
    }
    Screen::setSize(1280, 720);
}

}  // namespace
}  // namespace discup::test
