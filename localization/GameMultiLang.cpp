#include "localization/GameMultiLang.h"

#include <algorithm>
#include <optional>
#include <set>
#include <unordered_set>

#include "localization/BuiltInEnglish.h"
#include "localization/LanguageFile.h"
#include "localization/Languages.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/store/Prefs.h"
#include "state/StoredKeys.h"

namespace discup {
namespace {

constexpr const char* kFallbackLanguage = "en";

struct Table {
    std::optional<std::unordered_map<std::string, std::string>> fields;  // absent until loaded
    std::string language;
    std::unordered_set<std::string> inEnglish;  // keys the chosen file lacks: their texts are English
    // "code:key" of every lacking key already reported, kept across loads: one line per key.
    std::set<std::string> reported;
};

Table& table() {
    static Table t;
    return t;
}

using Fields = std::unordered_map<std::string, std::string>;

std::string filePath(const std::string& code) { return "Languages/" + code; }

void reportMissingKey(const std::string& key) {
    Log::error("There is no key with name: [" + key + "] in your text files");
}

// A text the chosen file lacks shows in English, and the key is reported the first time it is asked for.
void noteLookup(Table& t, const std::string& key) {
    if (t.inEnglish.contains(key) && t.reported.insert(t.language + ":" + key).second) reportMissingKey(key);
}

// The parsed file of code; nothing, with an error line, when it cannot be read.
std::optional<LanguageTable> readFile(const std::string& code, const std::string& fallbackNote) {
    std::string text;
    if (!Resources::readText(filePath(code), text)) {
        Log::error("Cannot read the language file " + Resources::dir() + "/" + filePath(code) + fallbackNote);
        return std::nullopt;
    }
    return parseLanguageFile(text);
}

// The trouble a file was read with: repeated keys, and bytes that are not UTF-8 (one line).
void reportDamage(const std::string& code, const LanguageTable& t) {
    for (const LanguageTable::Repeat& r : t.repeats)
        Log::error("Repeated key [" + r.key + "] in " + filePath(code) + " at line " + std::to_string(r.line) +
                   "; the first entry stays");
    if (t.badLines.empty()) return;
    const std::size_t more = t.badLines.size() - 1;
    Log::error("Bytes that are not UTF-8 in " + filePath(code) + " at line " + std::to_string(t.badLines.front()) +
               (more ? " (and " + std::to_string(more) + " more " + (more == 1 ? "line" : "lines") + ")" : "") +
               "; each shows as U+FFFD");
}

// The English table: the shipped file, with any text it lacks from the built-in English (those
// keys go into `lacking`); the built-in English alone when the file cannot be read or is damaged.
// It logs what it found.
LanguageTable readEnglish(std::unordered_set<std::string>& lacking) {
    LanguageTable builtIn = parseLanguageFile(builtInEnglishText());
    std::string text;
    const std::string damage = Resources::readText(filePath(kFallbackLanguage), text)
                                   ? languageFileDamage(text)
                                   : "missing, unreadable or over 1 MiB";
    if (!damage.empty()) {
        Log::error("The English language file is damaged (" + damage + "); using the built-in English.");
        return builtIn;
    }
    LanguageTable file = parseLanguageFile(text);
    reportDamage(kFallbackLanguage, file);
    for (auto& [key, value] : builtIn.fields)
        if (file.fields.emplace(key, std::move(value)).second) lacking.insert(key);
    if (!lacking.empty())
        Log::error(filePath(kFallbackLanguage) + " lacks " + std::to_string(lacking.size()) + " of the " +
                   std::to_string(builtIn.fields.size()) + " texts of the built-in English; they show as built in");
    return file;
}

// A file is of use when it has a text for a key of English (any entry, when English is unread):
// an empty file, random bytes or a file without "=" is not.
bool usable(const Fields& chosen, const std::optional<LanguageTable>& english) {
    if (!english || english->fields.empty()) return !chosen.empty();
    return std::any_of(chosen.begin(), chosen.end(),
                       [&](const auto& entry) { return english->fields.contains(entry.first); });
}

}  // namespace

void GameMultiLang::awake() { LoadLanguage(); }

void GameMultiLang::LoadLanguage() { load(defaultLang); }

void GameMultiLang::load(const std::string& defaultLanguage) {
    Table& t = table();
    ++tableVersion_;
    if (!t.fields) t.fields.emplace();
    t.fields->clear();
    t.language.clear();
    t.inEnglish.clear();
    std::string code = Prefs::getString(keys::Language, defaultLanguage);
    if (!Prefs::hasKey(keys::LanguageIndex)) Prefs::setInt(keys::LanguageIndex, 0);
    if (!isShippedLanguage(code)) {
        Log::error("Language [" + code + "] is not one the game ships; loading " + kFallbackLanguage);
        code = kFallbackLanguage;
    }
    const std::string loadingEnglish = std::string("; loading ") + kFallbackLanguage;
    std::optional<LanguageTable> chosen;
    if (code != kFallbackLanguage) chosen = readFile(code, loadingEnglish);
    // English is read every time: it gives the texts the chosen file lacks.
    std::unordered_set<std::string> lackingInEnglish;
    std::optional<LanguageTable> english = readEnglish(lackingInEnglish);
    if (chosen && !usable(chosen->fields, english)) {
        Log::error("The language file " + filePath(code) + " holds no text the game uses" + loadingEnglish);
        chosen.reset();
    }
    if (chosen) {
        reportDamage(code, *chosen);
        if (english)
            for (auto& [key, text] : english->fields)
                if (chosen->fields.emplace(key, std::move(text)).second) t.inEnglish.insert(key);
        if (const std::size_t lacking = t.inEnglish.size())
            Log::error(filePath(code) + " lacks " + std::to_string(lacking) + " of the " +
                       std::to_string(english->fields.size()) + " texts of " + filePath(kFallbackLanguage) +
                       "; they show in English");
        *t.fields = std::move(chosen->fields);
        t.language = code;
    } else if (english) {
        *t.fields = std::move(english->fields);
        t.language = kFallbackLanguage;
        t.inEnglish = std::move(lackingInEnglish);
    }
}

std::string GameMultiLang::GetTraduction(const std::string& key) {
    Table& t = table();
    if (!t.fields) load(kFallbackLanguage);
    if (auto it = t.fields->find(key); it != t.fields->end()) {
        noteLookup(t, key);
        return it->second;
    }
    reportMissingKey(key);
    return {};
}

std::string GameMultiLang::GetTraduction(const std::string& key, const std::vector<std::string>& values) {
    const std::string text = GetTraduction(key);
    std::string out;
    // For "+{1} coins" and the value "50": at i = 1 the digit loop gives n = 1 and leaves j = 3 on
    // the closing brace, so "50" is added and i jumps to 3. Only the template is scanned, so a
    // "{2}" inside a value is not expanded.
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "{" digits "}" with a number 1..values.size(); anything else stays as written.
        std::size_t j = i + 1;
        std::size_t n = 0;
        // At most three digits are read, which keeps n within 999: "{1000}" stays as written,
        // while "{01}" counts as 1.
        while (j < text.size() && j < i + 4 && text[j] >= '0' && text[j] <= '9')
            n = n * 10 + static_cast<std::size_t>(text[j++] - '0');
        if (text[i] == '{' && j > i + 1 && j < text.size() && text[j] == '}' && n >= 1 && n <= values.size()) {
            out += values[n - 1];
            i = j;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string GameMultiLang::GetTraductionOr(const std::string& key, const std::string& fallback) {
    Table& t = table();
    if (!t.fields) load(kFallbackLanguage);
    auto it = t.fields->find(key);
    if (it == t.fields->end()) return fallback;
    noteLookup(t, key);
    return it->second;
}

// The reference is to the table's own string, so its content changes with the next load or reset;
// copy it to keep the old code.
const std::string& GameMultiLang::loadedLanguage() { return table().language; }

void GameMultiLang::reset() {
    ++tableVersion_;
    table() = Table{};
}

}  // namespace discup
