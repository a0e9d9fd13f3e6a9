#pragma once
// The language chooser: a drop-down whose options are languages, myLangs[i] the code of option i.
// Picking another language stores it ("_language", "_language_index") and restarts at the first
// scene, whose GameMultiLang reloads the table before the labels of the next scene translate.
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

    void awake() override;
    void onDestroy() override;
    // Restarts at the program's first scene.
    void ApplyLanguageChanges();

private:
    void languageChosen(int position);
};

}  // namespace discup
