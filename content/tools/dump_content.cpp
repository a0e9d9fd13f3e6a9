// Writes generated content to files for a look by eye or ear.
//   dump_content NAME OUT.png                    one texture
//   dump_content --sheet PREFIX COUNT TILE OUT.png   textures PREFIX0..PREFIX(COUNT-1) on one sheet
//   dump_content --grid TILE OUT.png NAME...      the named textures on one sheet
//   dump_content --sound NAME OUT.wav            one clip as 16-bit mono WAV
//   dump_content --all DIR                       every texture as DIR/NAME.png, every clip as DIR/NAME.wav
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "content/Sounds.h"
#include "content/Textures.h"

using namespace discup::content;

namespace {

// The last argument is the row stride in bytes: rows are packed RGBA with no padding.
bool writePng(const Image& image, const std::string& path) {
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

// Box-filtered copy of `image` at tile x tile, composited over a mid grey checker so alpha shows.
void pasteTile(Image& sheet, const Image& image, int ox, int oy, int tile) {
    for (int y = 0; y < tile; ++y) {
        for (int x = 0; x < tile; ++x) {
            // The source columns this tile pixel averages. The max keeps at least one when the
            // picture is enlarged: for 16 pixels on a tile of 64, x = 1 gives 0..0, widened to
            // 0..1, so n below is never zero.
            const int sx0 = x * image.width / tile, sx1 = std::max(sx0 + 1, (x + 1) * image.width / tile);
            const int sy0 = y * image.height / tile, sy1 = std::max(sy0 + 1, (y + 1) * image.height / tile);
            float acc[4] = {0, 0, 0, 0};
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx)
                    for (int k = 0; k < 4; ++k)
                        acc[k] += image.rgba[(static_cast<std::size_t>(sy) * image.width + sx) * 4 + k];
            const float n = static_cast<float>((sx1 - sx0) * (sy1 - sy0));
            const float a = acc[3] / n / 255.0f;
            const float back = ((x / 8 + y / 8) % 2) ? 90.0f : 130.0f;
            std::uint8_t* d = &sheet.rgba[(static_cast<std::size_t>(oy + y) * sheet.width + ox + x) * 4];
            // A mean colour of 200 at half alpha over the 130 check gives 165. The result is
            // written opaque, since the checker already stands in for the transparency.
            for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>(std::lround(acc[k] / n * a + back * (1 - a)));
            d[3] = 255;
        }
    }
}

// Writes the 44-byte WAV header and then the samples. The integers go out in the host's byte
// order, so this relies on a little-endian machine, as RIFF requires.
bool writeWav(const Sound& sound, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // Size of the format chunk, followed by format 1 (PCM) and one channel.
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(sound.sampleRate));
    // Bytes per second, at 2 bytes a sample: 88200 for 44100 Hz. The next two fields are bytes per
    // frame and bits per sample.
    u32(static_cast<std::uint32_t>(sound.sampleRate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // Clamped before scaling, because a sample beyond 1 would not fit 16 bits and would wrap to
    // the opposite sign. Full scale is 32767 on both sides.
    for (float s : sound.samples)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    return static_cast<bool>(out);
}

}  // namespace

// The two sheet modes only fill in names, tile and out, then share the drawing code below. Exit
// status is 0 on success, 1 when a file could not be written and 2 for bad usage.
int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    std::vector<std::string> names;
    int tile = 0;
    std::string out;
    if (mode == "--sheet" && argc == 6) {
        // The number is appended directly, so PREFIX must bring its own dash: "flag-" gives
        // "flag-0".
        for (int i = 0; i < std::atoi(argv[3]); ++i) names.push_back(argv[2] + std::to_string(i));
        tile = std::atoi(argv[4]);
        out = argv[5];
    } else if (mode == "--grid" && argc >= 5) {
        tile = std::atoi(argv[2]);
        out = argv[3];
        names.assign(argv + 4, argv + argc);
    }
    // Only the sheet modes set out, so a non-empty value marks them.
    if (!out.empty()) {
        if (names.empty() || tile <= 0) return 2;
        const int count = static_cast<int>(names.size());
        // At most 8 columns, with rows rounded up: 10 names give 8 columns and 2 rows. With a tile
        // of 64 the sheet is 8 * 70 + 6 = 566 pixels wide.
        const int cols = std::min(count, 8), rows = (count + cols - 1) / cols, pad = 6;
        Image sheet{cols * (tile + pad) + pad, rows * (tile + pad) + pad, {}};
        sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 40);
        for (int i = 0; i < count; ++i)
            pasteTile(sheet, makeTexture(names[static_cast<std::size_t>(i)]), pad + (i % cols) * (tile + pad),
                      pad + (i / cols) * (tile + pad), tile);
        return writePng(sheet, out) ? 0 : 1;
    }
    if (mode == "--sound" && argc == 4) return writeWav(makeSound(argv[2]), argv[3]) ? 0 : 1;
    // Must be tested before the plain NAME OUT.png form, which has the same argument count.
    if (mode == "--all" && argc == 3) {
        const std::string dir = argv[2];
        for (const std::string& name : textureNames())
            if (!writePng(makeTexture(name), dir + "/" + name + ".png")) return 1;
        for (const std::string& name : soundNames())
            if (!writeWav(makeSound(name), dir + "/" + name + ".wav")) return 1;
        return 0;
    }
    // A misspelled name still writes a file and exits with 0, as makeTexture answers it with the
    // checker.
    if (argc == 3) return writePng(makeTexture(argv[1]), argv[2]) ? 0 : 1;
    std::fprintf(stderr,
                 "usage: dump_content NAME OUT.png | --sheet PREFIX COUNT TILE OUT.png | --grid TILE OUT.png NAME... | "
                 "--sound NAME OUT.wav | --all DIR\n");
    return 2;
}
