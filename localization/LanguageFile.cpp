/*
 * Reads key=text lines into a table and judges whether a whole file is fit for use. The parser
 * carries on past trouble, noting the line numbers of bad bytes and repeated keys for its caller.
 * The damage check instead stops at its first finding, and runs the parser last to see whether any
 * entry comes out.
 */
#include "localization/LanguageFile.h"

#include "platform/core/Utf8.h"

namespace discup {
namespace {

std::string unescapeLineBreaks(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The bounds test leaves a backslash that ends the value as written.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

}  // namespace

LanguageTable parseLanguageFile(std::string_view text) {
    LanguageTable table;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
        // Declared outside the if because line becomes a view into it and is read until the end of
        // the pass.
        std::string repaired;
        if (!isValidUtf8(line)) {
            repaired = replaceInvalidUtf8(line);
            line = repaired;
            table.badLines.push_back(lineNumber);
        }
        if (line.starts_with('#')) continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string key(line.substr(0, eq));
        // The first entry wins; a later one is only recorded.
        if (table.fields.contains(key)) {
            table.repeats.push_back({std::move(key), lineNumber});
            continue;
        }
        table.fields.emplace(std::move(key), unescapeLineBreaks(line.substr(eq + 1)));
    }
    return table;
}

std::string languageFileDamage(std::string_view text) {
    if (text.empty()) return "empty";
    if (text == "\xEF\xBB\xBF") return "only a byte-order mark";
    if (text.find('\0') != std::string_view::npos || !isValidUtf8(text)) return "not text";
    // Without a line feed the parser would take the whole text as one line.
    if (text.find('\n') == std::string_view::npos && text.find('\r') != std::string_view::npos)
        return "CR-only line ends";
    if (parseLanguageFile(text).fields.empty()) return "no key=text line";
    return {};
}

}  // namespace discup
