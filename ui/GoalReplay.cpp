#include "ui/GoalReplay.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "pitch/BallManager.h"
#include "pitch/playerController.h"
#include "platform/core/Assert.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Renderers.h"
#include "state/Match.h"
#include "state/StoredKeys.h"
#include "ui/PauseManager.h"

namespace discup {

GoalReplay::GoalReplay()
    : tap_(*this, canTap_, TapDetection::Release, TapLock::None, 11.0f),
      press_(*this, canTap_, TapDetection::Press, TapLock::None, 11.0f) {}

void GoalReplay::start() {
    DISCUP_ASSERT(match, "the replay is given the scene's match");
    bodies_.clear();
    if (GameObject* ball = scene().findWithTag(tags::Ball)) bodies_.push_back(ball);
    for (const char* tag : {tags::Player, tags::Player2, tags::Opponent})
        for (GameObject* d : scene().findAllWithTag(tag)) bodies_.push_back(d);
    ring_.assign(static_cast<std::size_t>(capacity) * bodies_.size(), Pose{});
    flicked_.assign(capacity, 0);
    head_ = count_ = 0;
    GameObject* host = scene().find("PauseController");
    pause_ = host ? host->getComponent<PauseManager>() : nullptr;
}

float GoalReplay::keptTime() const {
    // n samples span n - 1 intervals: a full ring of 181 samples covers 180 / 30 = 6 s, while a
    // single sample covers no time at all.
    return count_ < 2 ? 0.0f : static_cast<float>(count_ - 1) / static_cast<float>(samplesPerSecond);
}

void GoalReplay::keep() {
    for (std::size_t b = 0; b < bodies_.size(); ++b) {
        const Transform& t = bodies_[b]->transform();
        ring_[static_cast<std::size_t>(head_) * bodies_.size() + b] = {t.position(), t.rotation()};
    }
    flicked_[static_cast<std::size_t>(head_)] = flickPending_;
    flickPending_ = false;
    head_ = (head_ + 1) % capacity;
    count_ = std::min(count_ + 1, capacity);
}

const GoalReplay::Pose& GoalReplay::pose(int sample, std::size_t body) const {
    // The oldest sample lies count_ slots behind head_, and the added 2 * capacity keeps the left
    // side of % from going negative. With a full ring and head_ 5, sample 0 is (5 - 181 + 362) %
    // 181 = slot 5, the next to be overwritten, and sample 180 is slot 4.
    const int slot = (head_ - count_ + sample + 2 * capacity) % capacity;
    return ring_[static_cast<std::size_t>(slot) * bodies_.size() + body];
}

void GoalReplay::lateUpdate() {
    if (playing_) return;
    // A shot is taken in the frame its flick is released (the computer's too).
    if (match->shootHappened && !wasShot_) flickPending_ = true;
    wasShot_ = match->shootHappened;
    const bool goal = match->goalHappened;
    if (!goal) {
        if (wasGoal_) {
            count_ = 0;  // play went on from the kick-off spot: a new story
            flickPending_ = false;
        }
        sinceSample_ += Time::deltaTime();
        if (Time::deltaTime() > 0.0f && sinceSample_ >= 1.0f / samplesPerSecond - 1e-6f) {
            keep();
            sinceSample_ = 0.0f;
        }
    } else if (!wasGoal_) {
        keep();  // the ball in the net
    }
    wasGoal_ = goal;
}

void GoalReplay::offerButton() {
    const bool offered = match->goalHappened && !match->gameIsFinished && !match->isPenaltyKick && count_ >= 2;
    if (replayButton && replayButton->activeSelf() != offered) replayButton->setActive(offered);
}

void GoalReplay::update() {
    offerButton();
    GameObject* tapped = tap_.tappedObject();
    if (!playing_) {
        if (tapped && tapped->name() == button) play();
        return;
    }
    // The replay takes over from the frame after the tap, the first one without game time: the
    // components it holds still (and their routines, such as the goal sequence) lose no step.
    if (starting_) {
        begin();
        return;
    }
    clock_ += Time::unscaledDeltaTime() * slowMotion;
    // A tap anywhere skips the rest, but one that starts on the pause button (it pauses; the replay
    // plays on behind the page) or while the pause page is up (its buttons' taps).
    if (TapHandler::pressPosition()) {
        const GameObject* pressed = press_.tappedObject();
        skipArmed_ = !(pressed && pressed->name() == "PauseBtn") && !(pause_ && pause_->isPaused);
    }
    const bool released = TapHandler::releasePosition().has_value();
    const bool skip = skipArmed_ && released;
    if (released) skipArmed_ = false;
    if (skip || clock_ >= keptTime() + hold * slowMotion) {
        stop();
        return;
    }
    showAt(std::min(clock_, keptTime()));
}

void GoalReplay::onDestroy() { Time::letGo(this); }

bool GoalReplay::play() {
    if (playing_ || count_ < 2 || !match->goalHappened || match->isPenaltyKick) return false;
    playing_ = true;
    starting_ = true;
    skipArmed_ = false;
    Time::hold(this);
    return true;
}

void GoalReplay::begin() {
    starting_ = false;
    clock_ = startClock_ = startOfStory();
    saved_.clear();
    paused_.clear();
    for (GameObject* b : bodies_) {
        saved_.push_back({b->transform().position(), b->transform().rotation()});
        Component* movers[] = {b->getComponent<BallManager>(), b->getComponent<playerController>()};
        for (Component* c : movers)
            if (c && c->enabled()) {
                c->setEnabled(false);
                paused_.push_back(c);
            }
        if (auto* trail = b->getComponent<TrailRenderer>()) trail->clear();
    }
    // The banner and the button are hidden by their renderers: switching objects off would touch the
    // physics.
    for (const char* name : {"GoalBanner", offer})
        if (GameObject* o = scene().find(name)) hideDrawn(*o);
    setActive(replayCue, true);
    showAt(clock_);
}

bool GoalReplay::moving(int sample) const {
    constexpr float step = restingSpeed / samplesPerSecond;
    for (std::size_t b = 0; b < bodies_.size(); ++b)
        if (glm::distance(pose(sample, b).position, pose(sample - 1, b).position) > step) return true;
    return false;
}

float GoalReplay::startOfStory() const {
    auto clockAt = [](int sample) { return std::max(0.0f, static_cast<float>(sample) / samplesPerSecond - leadIn); };
    // The last flick kept: the goal's story starts with it.
    for (int i = count_ - 1; i >= 0; --i) {
        const int slot = (head_ - count_ + i + 2 * capacity) % capacity;
        if (flicked_[static_cast<std::size_t>(slot)]) return clockAt(std::max(0, i - 1));
    }
    // None kept (it was more than keptSeconds ago, or the ball was struck otherwise): the last
    // stretch of motion before the goal.
    int first = count_ - 1;
    while (first > 1 && moving(first - 1)) --first;
    return clockAt(first - 1);
}

void GoalReplay::hideDrawn(GameObject& object) {
    for (const auto& c : object.components())
        if ((dynamic_cast<MeshRenderer*>(c.get()) || dynamic_cast<TextLabel*>(c.get())) && c->enabled()) {
            c->setEnabled(false);
            hidden_.push_back(c.get());
        }
    for (Transform* child : object.transform().children()) hideDrawn(child->gameObject());
}

void GoalReplay::showAt(float seconds) {
    const float f = seconds * static_cast<float>(samplesPerSecond);
    // Picks the two samples around the moment and blends them: 1.05 s gives f = 31.5, so samples
    // 31 and 32 are mixed half and half. At the last sample i and j coincide and the pose simply
    // stays.
    const int i = std::clamp(static_cast<int>(std::floor(f)), 0, count_ - 1);
    const int j = std::min(i + 1, count_ - 1);
    const float a = std::clamp(f - static_cast<float>(i), 0.0f, 1.0f);
    for (std::size_t b = 0; b < bodies_.size(); ++b) {
        const Pose& p = pose(i, b);
        const Pose& q = pose(j, b);
        bodies_[b]->transform().showAt(glm::mix(p.position, q.position, a), glm::slerp(p.rotation, q.rotation, a));
    }
}

void GoalReplay::stop() {
    if (!playing_) return;
    playing_ = false;
    if (starting_) {
        starting_ = false;
        Time::letGo(this);
        return;
    }
    for (std::size_t b = 0; b < bodies_.size(); ++b) {
        bodies_[b]->transform().showAt(saved_[b].position, saved_[b].rotation);
        if (auto* trail = bodies_[b]->getComponent<TrailRenderer>()) trail->clear();
    }
    for (Component* c : paused_) c->setEnabled(true);
    paused_.clear();
    for (Component* c : hidden_) c->setEnabled(true);
    hidden_.clear();
    setActive(replayCue, false);
    Time::letGo(this);
}

}  // namespace discup
