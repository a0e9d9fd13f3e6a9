#pragma once
// In-process fixture for match scenes: the shared match state back at its program-start values,
// the real match scenes registered, and pointer helpers that work in world coordinates.
#include <glm/vec3.hpp>
#include <string>

#include "match/GlobalGameManager.h"
#include "pitch/playerController.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "scenes/MatchScene.h"
#include "teams/CpuLevel.h"
#include "teams/OpponentAI.h"
#include "teams/PlayerAI.h"
#include "tests/support/TestWorld.h"

namespace discup::test {

class MatchWorld : public TestWorld {
protected:
    using GGM = GlobalGameManager;

    void SetUp() override {
        TestWorld::SetUp();
        GGM::resetSharedState();
        playerController::canShoot = true;
        OpponentAI::opponentCanShoot = true;
        CpuLevels::reset();
        registerMatchScenes();
    }

    // Loads a match scene (its set-up runs) and, unless told otherwise, runs its first frame.
    Scene& loadMatch(const std::string& name = "GameWorld", bool firstFrame = true) {
        SceneManager::loadNow(name);
        if (firstFrame) frames(1);
        return scene();
    }
    GlobalGameManager& manager() { return *scene().findWithTag("GameController")->getComponent<GlobalGameManager>(); }
    GameObject& object(const std::string& name) {
        GameObject* o = scene().findIncludingInactive(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    glm::vec3 position(const std::string& name) { return object(name).transform().position(); }
    glm::vec3 velocity(const std::string& name) { return object(name).getComponent<Rigidbody>()->velocity(); }
    std::string text(const std::string& name) { return object(name).getComponent<TextLabel>()->text; }
    // Moves every disc off the pitch but `keep` and the ball out of the way (feel and flick tests).
    void clearPitchBut(const std::string& keep) {
        for (const char* tag : {"Player", "Player_2", "Opponent"})
            for (GameObject* d : scene().findAllWithTag(tag))
                if (d->name() != keep) d->setActive(false);
    }

    glm::vec2 screenOf(const glm::vec3& world) {
        const glm::vec3 s = Camera::main()->worldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Presses on `disc`, pulls the pointer to disc + pull over `steps` frames and releases.
    void flick(const std::string& disc, glm::vec2 pull, int steps = 10) {
        const glm::vec3 from = position(disc);
        frames(1, 1.0 / 60.0, [&] { InputState::get().mouseButton(0, true, screenOf(from)); });
        for (int i = 1; i <= steps; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(steps);
            const glm::vec3 at = from + glm::vec3(pull * f, 0.0f);
            frames(1, 1.0 / 60.0, [&] { InputState::get().mouseMove(screenOf(at)); });
        }
        frames(1, 1.0 / 60.0, [&] { InputState::get().mouseButton(0, false, InputState::get().mouse); });
    }
    // Runs frames until `done` holds or `seconds` of game time passed; true when it held.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
};

}  // namespace discup::test
