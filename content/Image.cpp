/*
 * Turns a picture upside down by copying it and then overwriting each row with its mirror row from
 * the untouched source.
 */
#include "content/Image.h"

#include <algorithm>

namespace discup::content {

Image flipRows(const Image& image) {
    Image out = image;
    // Bytes per row at four per pixel, widened first so the product is not int arithmetic.
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        const auto src = image.rgba.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(y));
        const auto dst =
            out.rgba.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(image.height - 1 - y));
        std::copy(src, src + static_cast<std::ptrdiff_t>(stride), dst);
    }
    return out;
}

}  // namespace discup::content
