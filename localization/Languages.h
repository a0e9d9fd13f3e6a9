#pragma once
// The languages the game ships, in the order of the language drop-down: the code names the file
// "Languages/<code>" under the shipped resources; the name is the drop-down's option.
#include <algorithm>
#include <array>
#include <string_view>

namespace discup {

struct ShippedLanguage {
    std::string_view code;
    std::string_view name;  // in its own language
};

inline constexpr std::array<ShippedLanguage, 6> kShippedLanguages{{
    {"en", "English"},
    {"es", "Español"},
    {"fr", "Français"},
    {"de", "Deutsch"},
    {"pt", "Português"},
    {"ar", "العربية"},
}};

inline bool isShippedLanguage(std::string_view code) {
    return std::any_of(kShippedLanguages.begin(), kShippedLanguages.end(),
                       [code](const ShippedLanguage& l) { return l.code == code; });
}

}  // namespace discup
