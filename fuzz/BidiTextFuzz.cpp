// libFuzzer target: any bytes as one line of text to draw. The runs are non-empty and hold as many
// bytes as the line (a mirrored character has the UTF-8 length of the one it replaces).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/render/BidiText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    std::size_t bytes = 0;
    for (const discup::TextRun& r : discup::visualRuns(line)) {
        if (r.text.empty()) std::abort();
        bytes += r.text.size();
    }
    if (bytes != size) std::abort();
    return 0;
}
