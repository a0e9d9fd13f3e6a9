#pragma once
// What every menu shares: the class-wide tap lock with its start-up second, the wins and coins
// labels, and the buttons found on every menu (shop, quit, web pages, free coins).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Renderers.h"
#include "ui/TapHandler.h"

namespace discup {

class MenuBase : public Component {
public:
    // Scene-set: the labels that show the stored "PlayerWins" and "PlayerMoney" (may be null).
    TextLabel* playerWins = nullptr;
    TextLabel* playerMoney = nullptr;

    // Time scale 1, physics step 0.02 s, 60 frames a second; fills the two labels.
    void awake() override;
    // Starts the start-up lock: taps are ignored during the menu's first second.
    void start() override;
    void update() override;

    float buttonAnimationSpeed = 9.0f;  // before tap, which is given it
    TapHandler tap;

protected:
    explicit MenuBase(bool& canTap);
    // The rows every menu has: "Btn-01", "Btn-03", "GoBack", the three pages, "FreeCoinsButton".
    static std::vector<TapButton> commonButtons();
    // Runs at the start of the start-up routine, before the lock's second (the consent request).
    virtual void beforeStartUp() {}
    // Runs after the start-up lock opened (the direct adverts load here).
    virtual void afterStartUp() {}

private:
    Routine startUpLock();
    bool& canTap_;
};

}  // namespace discup
