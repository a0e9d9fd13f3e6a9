#include "localization/LangDropDown.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Renderers.h"
#include "platform/store/Prefs.h"
#include "state/StoredKeys.h"

namespace discup {

void LangDropDown::awake() {
    drp = gameObject().getComponent<Dropdown>();
    if (!drp) return;
    // A stored position that is not one of the options shows the first one.
    const int stored = Prefs::getInt(keys::LanguageIndex, 0);
    drp->value = stored >= 0 && stored < static_cast<int>(drp->options.size()) ? stored : 0;
    index = drp->value;
    drp->onValueChanged = [this](int position) { languageChosen(position); };
}

void LangDropDown::update() {
    if (drp) drp->interactable = !(veiled && veiled());
}

void LangDropDown::onDestroy() {
    if (drp) drp->onValueChanged = nullptr;
}

void LangDropDown::languageChosen(int position) {
    if (position < 0 || position >= static_cast<int>(myLangs.size())) {
        Log::error("Language position " + std::to_string(position) + " is outside the " +
                   std::to_string(myLangs.size()) + " languages of the drop-down; ignored");
        return;
    }
    index = position;
    Prefs::setInt(keys::LanguageIndex, index);
    const std::string& code = myLangs[static_cast<std::size_t>(index)];
    Prefs::setString(keys::Language, code);
    Log::info("language changed to " + code);
    ApplyLanguageChanges();
}

void LangDropDown::ApplyLanguageChanges() { SceneManager::loadScene(0); }

}  // namespace discup
