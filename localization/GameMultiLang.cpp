#include "localization/GameMultiLang.h"

#include <optional>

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
};

Table& table() {
    static Table t;
    return t;
}

bool loadFile(const std::string& code) {
    const std::string path = "Languages/" + code;
    std::string text;
    if (!Resources::readText(path, text)) return false;
    LanguageTable parsed = parseLanguageFile(text);
    for (const LanguageTable::Repeat& r : parsed.repeats)
        Log::error("Repeated key [" + r.key + "] in " + path + " at line " + std::to_string(r.line) +
                   "; the first entry stays");
    *table().fields = std::move(parsed.fields);
    table().language = code;
    return true;
}

}  // namespace

void GameMultiLang::awake() { LoadLanguage(); }

void GameMultiLang::LoadLanguage() { load(defaultLang); }

void GameMultiLang::load(const std::string& defaultLanguage) {
    Table& t = table();
    if (!t.fields) t.fields.emplace();
    t.fields->clear();
    t.language.clear();
    std::string code = Prefs::getString(keys::Language, defaultLanguage);
    if (!Prefs::hasKey(keys::LanguageIndex)) Prefs::setInt(keys::LanguageIndex, 0);
    if (!isShippedLanguage(code)) {
        Log::error("Language [" + code + "] is not one the game ships; loading " + kFallbackLanguage);
        code = kFallbackLanguage;
    }
    if (loadFile(code)) return;
    Log::error("Cannot read the language file " + Resources::dir() + "/Languages/" + code +
               (code == kFallbackLanguage ? std::string() : std::string("; loading ") + kFallbackLanguage));
    if (code != kFallbackLanguage && !loadFile(kFallbackLanguage))
        Log::error(std::string("Cannot read the language file ") + Resources::dir() + "/Languages/" +
                   kFallbackLanguage);
}

std::string GameMultiLang::GetTraduction(const std::string& key) {
    Table& t = table();
    if (!t.fields) load(kFallbackLanguage);
    if (auto it = t.fields->find(key); it != t.fields->end()) return it->second;
    Log::error("There is no key with name: [" + key + "] in your text files");
    return {};
}

std::string GameMultiLang::GetTraduction(const std::string& key, const std::vector<std::string>& values) {
    const std::string text = GetTraduction(key);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "{" digits "}" with a number 1..values.size(); anything else stays as written.
        std::size_t j = i + 1;
        std::size_t n = 0;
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
    return it != t.fields->end() ? it->second : fallback;
}

const std::string& GameMultiLang::loadedLanguage() { return table().language; }

void GameMultiLang::reset() {
    table().fields.reset();
    table().language.clear();
}

}  // namespace discup
