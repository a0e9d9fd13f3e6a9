/*
 * Flips a frame read back from GL, encodes it as PNG in memory and then writes the file in one go.
 * The file is opened only after encoding succeeds, so an encoding failure leaves an existing file
 * at that path untouched.
 */
#include "platform/render/Screenshot.h"

#include <cstdio>
#include <cstring>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace discup {

bool writePngBottomUp(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb) {
    const auto row = static_cast<std::size_t>(width) * 3;
    // The signs are tested first, since a negative width would have made row a huge unsigned
    // number. A longer buffer is accepted and its tail ignored.
    if (width <= 0 || height <= 0 || rgb.size() < row * static_cast<std::size_t>(height)) return false;
    std::vector<std::uint8_t> topDown(rgb.size());
    // With a height of 3, output row 0 comes from source row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&topDown[static_cast<std::size_t>(y) * row], &rgb[static_cast<std::size_t>(height - 1 - y) * row],
                    row);
    // Encoded in memory and written here: stbi_write_png ignores what fwrite and fclose report, so a
    // full disk gave a cut file and success.
    std::string png;
    auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 3, topDown.data(), static_cast<int>(row))) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // The close comes first so that it happens even after a short write, and it can itself report
    // a failed flush.
    return std::fclose(f) == 0 && written;
}

}  // namespace discup
