#pragma once
// The bracket's champion moment: after a won final the cup rises behind the champion's flag,
// the prize flies from it into the wallet, which counts up to what it will hold once the prize
// is collected with "Finish", and confetti falls for a few seconds. On any other stage the
// pieces stay hidden. It only shows: the prize is paid by the bracket's "Finish".
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Component.h"

namespace discup {

class TextLabel;

class ChampionCelebration : public Component {
public:
    // Scene-set.
    std::string suffix;            // the tournament's key suffix ("WorldCup")
    GameObject* trophy = nullptr;  // the cup, grown from nothing
    GameObject* wallet = nullptr;  // the wallet's icon and count, shown with the celebration
    TextLabel* walletText = nullptr;
    TextLabel* prizeText = nullptr;  // "+5000", flown from the cup to the wallet
    std::vector<GameObject*> confetti;
    AudioClip cheer;

    static constexpr float flightStart = 0.8f, flightEnd = 1.8f;  // seconds after the screen opened
    static constexpr float countEnd = 2.6f;                       // the wallet has counted the prize
    static constexpr float confettiEnd = 3.5f;                    // the last piece has fallen

    // True when the stored stage and result say the player won this tournament's final.
    static bool wonTheFinal(const std::string& suffix);

    void start() override;
    void update() override;

    bool celebrating() const { return on_; }
    // The number the wallet shows now.
    int shownCoins() const { return shown_; }

private:
    struct Piece {
        glm::vec3 from, velocity;
        float spin;
    };
    bool on_ = false;
    float t_ = 0.0f;
    int before_ = 0, shown_ = 0;
    glm::vec3 prizeFrom_{0.0f}, prizeTo_{0.0f};
    std::vector<Piece> pieces_;
};

}  // namespace discup
