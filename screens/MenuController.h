#pragma once
// The main menu ("Menu", the program's first scene): a button per theme leads to that theme's
// menu; the shop, quitting and the three web pages as on every menu. Every time it starts it asks
// the advertising SDK for the consent information and shows the SDK's consent form while consent
// is required; any error of that flow is logged and ends it for this visit.
#include <memory>
#include <optional>

#include "platform/services/Ads.h"
#include "screens/MenuBase.h"

namespace discup {

class MenuController : public MenuBase {
public:
    // Class-wide tap lock: false during the first second of the menu and the second after a press.
    static inline bool canTap = true;
    MenuController();

    std::shared_ptr<ConsentForm> _consentForm;  // the form last loaded

    void OnConsentInfoUpdated(std::optional<AdError> error);
    // LoadConsentForm and LoadForm are the same: load a form, then OnLoadConsentForm.
    void LoadConsentForm();
    void LoadForm();
    void OnLoadConsentForm(std::shared_ptr<ConsentForm> form, std::optional<AdError> error);
    void OnShowForm(std::optional<AdError> error);

protected:
    void beforeStartUp() override;

private:
    // Callbacks of the SDK run only while this menu lives (they may arrive after it was unloaded).
    template <class F>
    auto whileAlive(F f);
    std::shared_ptr<MenuController*> alive_ = std::make_shared<MenuController*>(this);
    long lastShowFrame_ = -1;  // a form is shown at most once a frame
};

}  // namespace discup
