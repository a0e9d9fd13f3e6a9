/*
 * Holds the fixed colour table of the menu themes and looks a theme up by wrapped index.
 */
#include "content/Theme.h"

namespace discup::content {
namespace {

// Splits 0xRRGGBB into opaque 0..1 channels: 0xD9 is 217, giving a red of about 0.851.
constexpr glm::vec4 hex(unsigned v) {
    return {static_cast<float>((v >> 16) & 0xFF) / 255.0f, static_cast<float>((v >> 8) & 0xFF) / 255.0f,
            static_cast<float>(v & 0xFF) / 255.0f, 1.0f};
}

const Theme themes[themeCount] = {
    {"egypt", hex(0xD9A63A), hex(0xF1DDA4), hex(0x1F6F8B), hex(0x3B2410)},
    {"mexico", hex(0xE6287A), hex(0x18A558), hex(0x19C3C9), hex(0xFFFFFF)},
    {"world", hex(0x1E56B8), hex(0xFFFFFF), hex(0x5FC3F5), hex(0xFFFFFF)},
    {"worldcuptow", hex(0x8E1020), hex(0xE8B730), hex(0xFFE9A8), hex(0xFFF4D8)},
};

}  // namespace

// % keeps the sign in C++, so 4 is added before the second %: -1 becomes 3.
const Theme& theme(int index) { return themes[((index % themeCount) + themeCount) % themeCount]; }

}  // namespace discup::content
