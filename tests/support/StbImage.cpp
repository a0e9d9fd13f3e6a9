// The PNG reader's one definition for the test program (the tests read back the pictures the game
// writes). Here rather than in a test file, so that the definition cannot reach a file batched
// with it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "tests/support/PngPixels.h"

namespace discup::test {

RgbImage readRgbImage(const std::string& path) {
    RgbImage image;
    int channels = 0;
    unsigned char* px = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
    if (!px) return {};
    image.rgb.assign(px, px + static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
    stbi_image_free(px);
    return image;
}

}  // namespace discup::test
