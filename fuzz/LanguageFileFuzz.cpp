// libFuzzer target: any bytes as a language file. The parser must not crash, and what it returns
// must keep the line format's promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "localization/LanguageFile.h"
#include "platform/core/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const discup::LanguageTable t = discup::parseLanguageFile(text);
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n';
    for (const auto& [key, value] : t.fields) {
        // A key ends at the first "=" of its line and never starts a comment.
        if (key.find('=') != std::string::npos || key.find('\n') != std::string::npos || key.starts_with('#'))
            std::abort();
        // Every backslash-n became a line break.
        if (value.find("\\n") != std::string::npos) std::abort();
        // Every bad byte became the three of U+FFFD; what comes out is UTF-8.
        if (value.size() > 3 * size || !discup::isValidUtf8(key) || !discup::isValidUtf8(value)) std::abort();
    }
    int last = 0;
    for (const auto& r : t.repeats) {
        if (r.line <= last || static_cast<std::size_t>(r.line) > lines || !t.fields.contains(r.key)) std::abort();
        last = r.line;
    }
    last = 0;
    for (int line : t.badLines) {
        if (line <= last || static_cast<std::size_t>(line) > lines) std::abort();
        last = line;
    }
    // A file judged of use is text and gives at least one entry.
    if (discup::languageFileDamage(text).empty() && (t.fields.empty() || !t.badLines.empty())) std::abort();
    return 0;
}
