/*
 * Loads match scenes in-process and drives them frame by frame, by pointer input or by waiting for
 * a condition. SetUp() registers the scenes before loadMatch() can name one. The lookups go
 * through the scene that is running, so a reference taken from one must not be used after another
 * is loaded.
 */
#include "tests/support/MatchWorld.h"

namespace discup::test {

void MatchWorld::SetUp() {
    TestWorld::SetUp();
    registerMatchScenes();
}

Scene& MatchWorld::loadMatch(const std::string& name, bool firstFrame) {
    SceneManager::loadNow(name);
    if (firstFrame) frames(1);
    return scene();
}

GlobalGameManager& MatchWorld::manager() {
    return *scene().findWithTag("GameController")->getComponent<GlobalGameManager>();
}

PlayerAI& MatchWorld::lineUp() { return *scene().findIncludingInactive("PlayerAI")->getComponent<PlayerAI>(); }

OpponentAI& MatchWorld::computer() { return *scene().findIncludingInactive("OpponentAI")->getComponent<OpponentAI>(); }

GameObject& MatchWorld::object(const std::string& name) {
    GameObject* o = scene().findIncludingInactive(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
}

glm::vec3 MatchWorld::position(const std::string& name) { return object(name).transform().position(); }

glm::vec3 MatchWorld::velocity(const std::string& name) { return object(name).getComponent<Rigidbody>()->velocity(); }

std::string MatchWorld::text(const std::string& name) { return object(name).getComponent<TextLabel>()->text; }

void MatchWorld::clearPitchBut(const std::string& keep) {
    for (const char* tag : {"Player", "Player_2", "Opponent"})
        for (GameObject* d : scene().findAllWithTag(tag))
            if (d->name() != keep) d->setActive(false);
}

glm::vec2 MatchWorld::screenOf(const glm::vec3& world) {
    const glm::vec3 s = Camera::main()->worldToScreenPoint(world);
    return {s.x, s.y};
}

// Takes steps + 2 frames: press, pulls, release, so 12 by default. The pull is measured from where
// the disc stood at the press; with 10 steps the pointer is halfway at the fifth and at the full
// pull at the tenth, before the button goes up.
void MatchWorld::flick(const std::string& disc, glm::vec2 pull, int steps) {
    const glm::vec3 from = position(disc);
    frames(1, 1.0 / 60.0, [&] { InputState::get().mouseButton(0, true, screenOf(from)); });
    for (int i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        const glm::vec3 at = from + glm::vec3(pull * f, 0.0f);
        frames(1, 1.0 / 60.0, [&] { InputState::get().mouseMove(screenOf(at)); });
    }
    frames(1, 1.0 / 60.0, [&] { InputState::get().mouseButton(0, false, InputState::get().mouse); });
}

// Rounds to whole frames at 60 a second, so 10 seconds are 600. The condition is tested before
// each frame and once after the last, so one that already holds runs none.
bool MatchWorld::runUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
        if (done()) return true;
        frames(1);
    }
    return done();
}

}  // namespace discup::test
