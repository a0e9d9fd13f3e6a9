#pragma once
// The line format of a language file. Lines end at every CR LF and at every LF (a lone CR stays
// in its line). A line that begins with "#" is a comment; a line with at least one "=" is an
// entry: the key is everything before the first "=", the value everything after it, nothing
// trimmed, and each backslash-n in the value becomes a line break; any other line is ignored.
// A UTF-8 byte-order mark at the very start is skipped. A byte that is not UTF-8 becomes U+FFFD,
// so keys and texts are always well-formed UTF-8.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace discup {

struct LanguageTable {
    std::unordered_map<std::string, std::string> fields;
    // A key already seen: the first entry stays; line is 1-based.
    struct Repeat {
        std::string key;
        int line = 0;
    };
    std::vector<Repeat> repeats;
    // The 1-based lines that held bytes that are not UTF-8, in order.
    std::vector<int> badLines;
};

LanguageTable parseLanguageFile(std::string_view text);

// What makes a file's text useless as a language file, in a few words ("empty", "not text", "only a
// byte-order mark", "CR-only line ends", "no key=text line"); empty when it is of use.
std::string languageFileDamage(std::string_view text);

}  // namespace discup
