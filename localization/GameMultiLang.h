#pragma once
// The language table: one class-wide dictionary from key to the chosen language's text, loaded
// from "Languages/<code>" of the shipped resources. The program's first scene carries a
// GameMultiLang; every load of that scene reloads the table, so a language change (which
// restarts at the first scene) reaches every label created after it.
//
// The engine keeps no object alive across scene loads, so the surviving instance of the game's
// rules is the class-wide table itself: each GameMultiLang that is created reloads it.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"

namespace discup {

class GameMultiLang : public Component {
public:
    // The language used when none is stored.
    std::string defaultLang = "en";

    void awake() override;

    // (Re)loads the table from the stored "_language". Only shipped codes are loaded; any other
    // code, or a shipped one whose file is missing or holds no text the game uses (empty, random
    // bytes, no "="), logs an error and loads "en". A key the chosen file lacks gives the "en"
    // text, and the missing-key line once per key and language, the first time it is asked for.
    // English itself cannot fail: a damaged or missing "en" file logs one line and the built-in
    // English (the file as the program was built) takes its place, and a text the file lacks
    // comes from the built-in English. Stores "_language_index" 0 when it is absent.
    void LoadLanguage();

    // The text of key in the table; empty, with an error line, when the table has no such key.
    // A table never loaded yet (a run started past the first scene) is loaded first.
    static std::string GetTraduction(const std::string& key);
    // The same, with "{1}", "{2}"... of the text replaced by values[0], values[1]... (numbers the
    // screens' code puts into a sentence: "+{1} coins").
    static std::string GetTraduction(const std::string& key, const std::vector<std::string>& values);

    // The table's text for key, or fallback when it has none, with no error line: for texts that
    // may stand as they are, such as the side names a scene sets ("name." + "Player_1").
    static std::string GetTraductionOr(const std::string& key, const std::string& fallback);

    // The code whose file filled the table ("en" when it fell back, the built-in English too);
    // empty before the first load.
    static const std::string& loadedLanguage();
    // Counts the table's loads and resets: its texts and loadedLanguage() stay the same while it does.
    static std::uint64_t tableVersion() { return tableVersion_; }
    // Forgets the table (tests).
    static void reset();

private:
    static void load(const std::string& defaultLanguage);
    static inline std::uint64_t tableVersion_ = 0;
};

}  // namespace discup
