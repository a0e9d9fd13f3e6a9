/*
 * Ties a drop-down to the stored language. On creation it works out which option to show and then
 * listens for changes; a valid choice is stored first and the first scene loaded after, since the
 * table is refilled from the stored code there.
 */
#include "localization/LangDropDown.h"

#include <algorithm>

#include "localization/GameMultiLang.h"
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
    // The box shows the language the labels are in. A stored position that disagrees with it (or
    // is not one of the options) is repaired; with no table loaded, the stored position stands.
    const int stored = Prefs::getInt(keys::LanguageIndex, 0);
    const auto loaded = std::find(myLangs.begin(), myLangs.end(), GameMultiLang::loadedLanguage());
    int shown = stored;
    // With "fr" loaded and at position 2 of myLangs, a stored 0 is replaced by 2.
    if (loaded != myLangs.end()) shown = static_cast<int>(loaded - myLangs.begin());
    if (shown < 0 || shown >= static_cast<int>(drp->options.size())) shown = 0;
    if (shown != stored) Prefs::setInt(keys::LanguageIndex, shown);
    drp->value = shown;
    index = shown;
    // Hooked up last, so that setting the value above cannot count as a choice and restart the
    // program.
    drp->onValueChanged = [this](int position) { languageChosen(position); };
}

void LangDropDown::update() {
    // veiled is tested before it is called, because calling an empty std::function throws.
    if (drp) drp->interactable = !(veiled && veiled());
}

void LangDropDown::onDestroy() {
    // The callback holds this, so it must not outlive the component.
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
