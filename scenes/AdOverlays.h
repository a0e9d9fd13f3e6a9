#pragma once
// The local consent form and house adverts, drawn in the screens' look in front of whatever scene
// runs: a full-screen overlay hung on the main camera that takes every tap and key while it is up; an
// advert also holds game time until it is closed. A scene load while one is open builds it again in
// the new scene.
#include <functional>

#include "platform/services/Ads.h"

namespace discup {

class GameAdPresenter : public AdPresenter {
public:
    // Seconds of real time before an advert's close button works.
    static constexpr float kCloseAfter = 2.0f;

    // False while the consent pop-up of the first scene is up.
    bool canPresent() const override;
    void openConsentForm(std::function<void(bool personalised)> answered) override;
    void openAdvert(const HouseCard& card, std::function<void()> closed) override;
    bool open() const override { return kind_ != Kind::None; }
    void frame() override;

    // The overlay's button was tapped (called by the overlay).
    void tapped(const std::string& name);
    float secondsOpen() const { return secondsOpen_; }
    // Closes whatever is open without an answer (a new run, tests).
    void reset();

private:
    enum class Kind { None, ConsentForm, Advert };
    void attach();
    void finish();

    Kind kind_ = Kind::None;
    HouseCard card_;
    std::function<void(bool)> answered_;
    std::function<void()> closed_;
    float secondsOpen_ = 0.0f;
    long attachedToLoad_ = -1;  // SceneManager::loadCount() of the scene the overlay is in
};

// The program's presenter (registered with LocalAds by registerGameScenes).
GameAdPresenter& gameAdPresenter();

}  // namespace discup
