#pragma once
// The pixels of a PNG the game wrote, read back as 8-bit RGB (the reader is StbImage.cpp's).
#include <cstddef>
#include <string>
#include <vector>

namespace discup::test {

struct RgbImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // rows from the top, 3 bytes a pixel; empty when unreadable
    bool empty() const { return rgb.empty(); }
    const unsigned char* pixel(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3];
    }
};

RgbImage readRgbImage(const std::string& path);

}  // namespace discup::test
