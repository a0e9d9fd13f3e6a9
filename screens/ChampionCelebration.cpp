/*
 * Plays a timed celebration when the stored stage and result mark the final as won. start decides
 * this once and records the balance and the positions from which the flight and the confetti
 * begin; update then derives each pose and the counted sum from the elapsed time. Nothing is
 * written to the store here, so the balance shown runs ahead of the stored one.
 */
#include "screens/ChampionCelebration.h"

#include <cmath>

#include "platform/core/Easing.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Renderers.h"
#include "platform/store/Prefs.h"
#include "screens/TournamentManager.h"
#include "state/Coins.h"
#include "state/StoredKeys.h"

namespace discup {
namespace {

void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

bool ChampionCelebration::wonTheFinal(const std::string& suffix) {
    return Prefs::getInt(keys::TournamentLevelPrefix + suffix) == 3 &&
           Prefs::getInt(keys::TournamentResultPrefix + suffix) == 1;
}

void ChampionCelebration::start() {
    on_ = wonTheFinal(suffix);
    show(trophy, on_);
    show(wallet, on_);
    if (prizeText) prizeText->gameObject().setActive(on_);
    for (GameObject* c : confetti) show(c, on_);
    if (!on_) return;

    // The prize must not be in the stored balance yet, since update adds it on top: 300 coins and
    // a prize of 5000 count up to 5300.
    before_ = shown_ = Prefs::getInt(keys::PlayerMoney);
    if (walletText) walletText->text = std::to_string(shown_);
    if (prizeText) {
        prizeText->text = "+" + std::to_string(TournamentManager::championPrize);
        prizeFrom_ = prizeText->transform().position();
    }
    if (walletText) prizeTo_ = walletText->transform().position();
    // Zero scale keeps the cup unseen until the first update sizes it.
    if (trophy) trophy->transform().setLocalScale({0.0f, 0.0f, 1.0f});
    for (GameObject* c : confetti) {
        const glm::vec3 at = c->transform().position();
        pieces_.push_back(
            {at, {Random::range(-1.2f, 1.2f), -Random::range(2.0f, 4.0f), 0.0f}, Random::range(-360.0f, 360.0f)});
    }
    if (cheer.valid())
        if (auto* source = gameObject().getComponent<AudioSource>()) source->playOneShot(cheer);
}

void ChampionCelebration::update() {
    if (!on_) return;
    t_ += Time::deltaTime();

    // The cup grows in with a small overshoot.
    if (trophy) {
        const float s = smoothStep(t_ / 0.6f);
        // The sine term vanishes at s = 0 and s = 1, so the cup settles at 2.6; at s = 0.5 it adds
        // 0.12, giving about 1.61 instead of 1.3.
        const float k = 2.6f * (s + 0.12f * std::sin(3.14159f * s));
        trophy->transform().setLocalScale({k, k, 1.0f});
    }
    // The prize flies to the wallet, shrinking, and goes; then the wallet counts it.
    if (prizeText) {
        // The fraction is negative before flightStart and above 1 after flightEnd, so this relies
        // on smoothStep clamping to 0..1.
        const float f = smoothStep((t_ - flightStart) / (flightEnd - flightStart));
        prizeText->transform().setPosition(prizeFrom_ + (prizeTo_ - prizeFrom_) * f);
        prizeText->characterSize = 0.6f - 0.3f * f;
        if (t_ >= flightEnd) prizeText->gameObject().setActive(false);
    }
    const float counted = smoothStep((t_ - flightEnd) / (countEnd - flightEnd));
    shown_ = saturatingAdd(before_, static_cast<int>(std::lround(counted * TournamentManager::championPrize)));
    if (walletText) walletText->text = std::to_string(shown_);

    for (std::size_t i = 0; i < pieces_.size() && i < confetti.size(); ++i) {
        const Piece& p = pieces_[i];
        const glm::vec3 at =
            p.from + p.velocity * t_ + glm::vec3(0.35f * std::sin(3.0f * t_ + static_cast<float>(i)), 0.0f, 0.0f);
        confetti[i]->transform().setPosition(at);
        confetti[i]->transform().setEulerAngles({0.0f, 0.0f, p.spin * t_});
        if (t_ >= confettiEnd) confetti[i]->setActive(false);
    }
}

}  // namespace discup
