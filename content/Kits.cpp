#include "content/Kits.h"

#include <cmath>

#include "content/Canvas.h"
#include "content/Colors.h"
#include "content/Sdf.h"

namespace discup::content {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDashShare = 0.25f;  // of each step around side 2's rim

// One row per theme: side 1's light rim, side 2's dark rim with its light dashes.
struct KitRow {
    std::uint32_t light, dark, dash;
};
constexpr KitRow kKits[kitThemeCount] = {
    {0xFFF1CC, 0x4A2410, 0xF2C572},  // egypt: sand white; date brown with gold dashes
    {0xFFF6E0, 0x5C0E16, 0xF5D0C8},  // Mexico: cream; deep red with pale rose dashes
    {0xF3EAFF, 0x2A1242, 0xD9C2FF},  // WorldCupTow: lavender white; deep purple with lilac dashes
    {0xF4F6FA, 0x14234F, 0xA9C4F5},  // World: white; navy with sky dashes
};

int wrap(int theme) { return ((theme % kitThemeCount) + kitThemeCount) % kitThemeCount; }

}  // namespace

SideKit sideKit(int theme, int side) {
    const KitRow& row = kKits[wrap(theme)];
    if (side == 1) return {rgb(row.light), rgb(row.light), 0};
    return {rgb(row.dark), rgb(row.dash), 12};
}

Image makeRim(int index) {
    const SideKit kit = sideKit(index / 2, index % 2 == 0 ? 1 : 2);
    Canvas canvas(128, 128, withAlpha(kit.rim, 0.0f));
    const glm::vec2 c(64.0f);
    // The ring mesh shows texture radii 51.2..64: a dark outline at the outside, then the band.
    canvas.fillColor([&](glm::vec2 p) { return sdf::ring(p, c, 57.6f, 6.4f); }, rgb(0x101010));
    canvas.fill([&](glm::vec2 p) { return sdf::ring(p, c, 56.8f, 5.2f); },
                [&](glm::vec2 p) {
                    if (kit.dashes == 0) return kit.rim;
                    // Dashes a quarter of each step long, square across the band: short enough that
                    // the rim as a whole stays dark beside side 1's light one, seen without the red
                    // or the green or the blue cones too, at every size the discs are drawn.
                    const glm::vec2 d = p - c;
                    const float turns = (std::atan2(d.y, d.x) + kPi) / (2.0f * kPi) * static_cast<float>(kit.dashes);
                    const float f = turns - std::floor(turns);
                    return f < kDashShare ? kit.dash : kit.rim;
                });
    return canvas.toImage();
}

}  // namespace discup::content
