#include "platform/render/TextureLevels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace discup {
namespace {

// The encoding used for mipmaps: lround(pow(linear, 1 / 2.2) * 255), the inverse of toLinear.
std::uint8_t encodeByPow(float linear) {
    return static_cast<std::uint8_t>(std::lround(std::pow(std::clamp(linear, 0.0f, 1.0f), 1.0f / 2.2f) * 255.0f));
}

float floatFromBits(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

struct SrgbTables {
    float toLinear[256];
    float unit[256];  // i / 255
    // firstLinear[b]: the smallest linear value that encodeByPow turns into b or more, so that
    // encoding is a search of this table with exactly the results of the pow (which rises with
    // its argument). Found by bisection over the bits of the floats in 0..1, which order as
    // their integers do.
    float firstLinear[256];
    SrgbTables() {
        for (int i = 0; i < 256; ++i) {
            unit[i] = static_cast<float>(i) / 255.0f;
            toLinear[i] = std::pow(unit[i], 2.2f);
        }
        firstLinear[0] = 0.0f;
        const std::uint32_t one = 0x3F800000u;  // the bits of 1.0f
        for (int b = 1; b < 256; ++b) {
            std::uint32_t lo = 0, hi = one;  // encodeByPow(lo) < b <= encodeByPow(hi)
            while (hi - lo > 1) {
                const std::uint32_t mid = lo + (hi - lo) / 2;
                (encodeByPow(floatFromBits(mid)) >= b ? hi : lo) = mid;
            }
            firstLinear[b] = floatFromBits(hi);
        }
        for (int i = 0; i < kBuckets; ++i)
            bucketStart[i] = encodeByPow(static_cast<float>(i) / static_cast<float>(kBuckets));
    }
    // bucketStart[i]: the encoding of i / kBuckets, where encoding values in that bucket starts.
    static constexpr int kBuckets = 4096;
    std::uint8_t bucketStart[kBuckets];
    std::uint8_t encode(float linear) const {
        if (!(linear > 0.0f)) return 0;  // NaN too
        if (linear >= 1.0f) return 255;
        int b = bucketStart[static_cast<int>(linear * static_cast<float>(kBuckets))];
        while (b < 255 && firstLinear[b + 1] <= linear) ++b;
        return static_cast<std::uint8_t>(b);
    }
};
const SrgbTables& srgb() {
    static const SrgbTables t;
    return t;
}

TextureLevelsSource& levelsSource() {
    static TextureLevelsSource source;
    return source;
}

}  // namespace

Image halveImage(const Image& in) {
    Image out;
    out.width = std::max(1, in.width / 2);
    out.height = std::max(1, in.height / 2);
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    const SrgbTables& tables = srgb();
    const auto& lin = tables.toLinear;
    const auto inRow = static_cast<std::size_t>(in.width) * 4;
    std::uint8_t* px = out.rgba.data();
    for (int y = 0; y < out.height; ++y) {
        // The two source rows; a picture one texel high or wide repeats its last row or column.
        const std::uint8_t* rows[2] = {&in.rgba[static_cast<std::size_t>(std::min(2 * y, in.height - 1)) * inRow],
                                       &in.rgba[static_cast<std::size_t>(std::min(2 * y + 1, in.height - 1)) * inRow]};
        for (int x = 0; x < out.width; ++x, px += 4) {
            const std::size_t cols[2] = {static_cast<std::size_t>(std::min(2 * x, in.width - 1)) * 4,
                                         static_cast<std::size_t>(std::min(2 * x + 1, in.width - 1)) * 4};
            float alpha = 0.0f, colour[3] = {0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const std::uint8_t* s = rows[k >> 1] + cols[k & 1];
                const float a = tables.unit[s[3]];
                alpha += a;
                // Weighted by alpha, so transparent texels do not darken the edges.
                for (int c = 0; c < 3; ++c) colour[c] += lin[s[c]] * (a + 1e-4f);
            }
            const float weight = alpha + 4e-4f;
            for (int c = 0; c < 3; ++c) px[c] = tables.encode(colour[c] / weight);
            px[3] = static_cast<std::uint8_t>(std::lround(alpha / 4.0f * 255.0f));
        }
    }
    return out;
}

TextureLevels textureLevels(Image image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        image = Image{1, 1, {255, 255, 255, 255}};
    TextureLevels out;
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] < 255) {
            out.hasAlpha = true;
            break;
        }
    // GL's first row is the bottom one (v = 0).
    const auto row = static_cast<std::ptrdiff_t>(image.width) * 4;
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.rgba.begin() + top * row, image.rgba.begin() + (top + 1) * row,
                         image.rgba.begin() + bottom * row);
    // Mipmaps are made here: GPU generation costs a shader compile per format on software GL.
    out.levels.push_back(std::move(image));
    while (out.levels.back().width > 1 || out.levels.back().height > 1)
        out.levels.push_back(halveImage(out.levels.back()));
    return out;
}

void setTextureLevelsSource(TextureLevelsSource source) { levelsSource() = std::move(source); }

std::optional<TextureLevels> levelsMadeAhead(const std::string& name) {
    if (!levelsSource()) return std::nullopt;
    return levelsSource()(name);
}

}  // namespace discup
