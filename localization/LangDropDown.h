#pragma once
// The language chooser: a drop-down whose options are languages, myLangs[i] the code of option i.
// Picking another language stores it ("_language", "_language_index") and restarts at the first
// scene, whose GameMultiLang reloads the table before the labels of the next scene translate.
// The option shown is the language the table was loaded in, whatever "_language_index" says.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace discup {

class Dropdown;

class LangDropDown : public Component {
public:
    std::vector<std::string> myLangs;  // set in the scene, in the order of the options
    Dropdown* drp = nullptr;           // the drop-down on the same object, found on creation
    int index = 0;                     // the last chosen position
    // Scene-set: true while a modal screen lies over the chooser (the consent pop-up, the consent
    // form); then the drop-down takes no press. May be empty: never.
    std::function<bool()> veiled;

    void awake() override;
    // Before the drop-down's own update, which it precedes on the object: a press in the frame a
    // modal screen came up goes to that screen.
    void update() override;
    void onDestroy() override;
    // Restarts at the program's first scene.
    void ApplyLanguageChanges();

private:
    void languageChosen(int position);
};

}  // namespace discup
