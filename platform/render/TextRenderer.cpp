/*
 * Draws and measures single lines of text with SDL_ttf, keeping the results for reuse. A request
 * in line() is looked up by text, clamped size and weight; on a miss it takes a font from font(),
 * which reads through fontFile()'s mapping, has renderLine() draw the directional runs, and
 * uploads only their alpha. width() follows the same runs through lineWidth() without GL and keeps
 * its own cache. Nothing is drawn until open() has found a font file, and textures age by the
 * frame count that endFrame() advances.
 */
#include "platform/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#ifndef DISCUP_PHONE_BUILD
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/core/Log.h"
#include "platform/core/MemoryCount.h"
#include "platform/render/BidiText.h"

namespace discup {
namespace {
// An age in frames, about three seconds at 60 per second. A line last used in frame 100 survives
// the check at 280 and may go at 281.
constexpr std::uint64_t kKeepFrames = 180;
// The count above which endFrame() starts looking for old lines, not a hard limit: lines still in
// use stay however many there are.
constexpr std::size_t kKeepAtMost = 192;

// Direction and script are state of the font object, which the cache shares between texts. They
// are set before every run, measured or drawn, or the run would inherit those of the one before
// it.
void setDirection(TTF_Font* f, const TextRun& run) {
    // Without HarfBuzz these two fail and SDL_ttf draws left to right, unshaped.
    TTF_SetFontDirection(f, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(f, run.rightToLeft ? "Arab" : "Latn");
}

// One run in one direction, as RGBA32; null when it cannot be rendered.
SDL_Surface* renderRun(TTF_Font* f, const TextRun& run) {
    setDirection(f, run);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.text.c_str(), white);
    if (!s) return nullptr;
    // RGBA32 fixes the byte order in memory as R, G, B, A on any machine, which alphaOf() and the
    // row copies in renderLine() count on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return rgba;
}

// The alpha bytes of an RGBA32 surface, row after row without padding.
std::vector<std::uint8_t> alphaOf(const SDL_Surface* rgba) {
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are found by pitch, which may be larger than the width times 4.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) + static_cast<std::size_t>(x)] =
                row[x * 4 + 3];
    }
    return alpha;
}

}  // namespace

// A line in visual order: each directional run rendered on its own, set side by side.
SDL_Surface* TextRenderer::renderLine(TTF_Font* f, const std::string& text) {
    const std::vector<TextRun> runs = visualRuns(text);
    std::vector<SDL_Surface*> parts;
    int width = 0, height = 0;
    // A run that cannot be rendered is left out, and the rest of the line closes up.
    for (const TextRun& run : runs)
        if (SDL_Surface* p = renderRun(f, run)) {
            parts.push_back(p);
            width += p->w;
            height = std::max(height, p->h);
        }
    // A single run needs no joining: its surface goes straight to the caller, who then owns it.
    if (parts.size() == 1) return parts.front();
    // A new surface starts zeroed, so the area under a shorter part stays transparent.
    SDL_Surface* line =
        parts.empty() ? nullptr : SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    int x = 0;
    // Parts are copied top-aligned from left to right: widths 30 and 50 give a surface 80 wide,
    // the second part starting at byte 120 of each row. Each part is freed even when the joined
    // surface could not be made.
    for (SDL_Surface* p : parts) {
        if (line)
            for (int y = 0; y < p->h; ++y)
                std::memcpy(static_cast<std::uint8_t*>(line->pixels) + y * line->pitch + x * 4,
                            static_cast<const std::uint8_t*>(p->pixels) + y * p->pitch,
                            static_cast<std::size_t>(p->w) * 4);
        x += p->w;
        SDL_FreeSurface(p);
    }
    return line;
}

// Adds up the runs one by one, as renderLine() does, so the sum matches the joined picture. A run
// that cannot be measured adds nothing.
int TextRenderer::lineWidth(TTF_Font* f, const std::string& text) {
    int width = 0;
    for (const TextRun& run : visualRuns(text)) {
        setDirection(f, run);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, run.text.c_str(), &w, &h) == 0) width += w;
    }
    return width;
}

// The GL context must still exist here. Fonts close before their files are unmapped, because they
// read from that memory, and before TTF_Quit().
TextRenderer::~TextRenderer() {
    for (auto& [key, e] : lines_) gl::deleteTexture(e.texture.id);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
#ifndef DISCUP_PHONE_BUILD
    for (auto& [path, file] : fontFiles_)
        if (file.data) ::munmap(const_cast<unsigned char*>(file.data), file.size);
#endif
    if (ttfStarted_) TTF_Quit();
}

bool TextRenderer::open(const std::string& boldFontPath, std::string& error) {
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return false;
    }
    // Set before the checks below, so that the destructor shuts SDL_ttf down even when no font is
    // found.
    ttfStarted_ = true;
    if (!std::filesystem::exists(boldFontPath)) {
        error = "font not found: " + boldFontPath + " (install fonts-dejavu-core)";
        return false;
    }
    boldPath_ = boldFontPath;
    std::string regular = boldFontPath;
    // "DejaVuSans-Bold.ttf" becomes "DejaVuSans.ttf"; if there is no such file, regular text uses
    // the bold font.
    if (auto at = regular.find("-Bold"); at != std::string::npos) regular.erase(at, 5);
    regularPath_ = std::filesystem::exists(regular) ? regular : boldFontPath;
    return true;
}

// Opens each size and weight once. A failure is stored as null too, so it is logged once instead
// of at every draw.
TTF_Font* TextRenderer::font(int size, bool bold) {
    if (boldPath_.empty()) return nullptr;
    auto key = std::make_pair(size, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string& path = bold ? boldPath_ : regularPath_;
    // The stream made over this memory is closed with the font (the argument 1), but the mapping
    // itself stays until the destructor.
    const MappedFont file = fontFile(path);
    // From memory, each glyph the font reads is a copy rather than a seek and a read of the file.
    TTF_Font* f = file.data ? TTF_OpenFontRW(SDL_RWFromConstMem(file.data, static_cast<int>(file.size)), 1, size)
                            : TTF_OpenFont(path.c_str(), size);
    if (!f)
        Log::error(std::string("cannot open font: ") + TTF_GetError());
    else
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_.emplace(key, f);
    return f;
}

TextRenderer::MappedFont TextRenderer::fontFile(const std::string& path) {
    auto it = fontFiles_.find(path);
    if (it != fontFiles_.end()) return it->second;
    MappedFont mapped;
#ifndef DISCUP_PHONE_BUILD
    // Mapped, not read: only the pages the glyphs drawn use are loaded. (A phone's font is inside
    // the app package, where SDL reads it.)
    if (const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        struct stat st {};
        // Staying below 1 GiB keeps the size within the int that SDL_RWFromConstMem takes. An
        // empty file cannot be mapped.
        if (::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < (off_t{1} << 30)) {
            void* at = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (at != MAP_FAILED)
                mapped = {static_cast<const unsigned char*>(at), static_cast<std::size_t>(st.st_size)};
        }
        ::close(fd);
    }
#endif
    // An empty result is remembered as well, so a file that cannot be mapped is not tried again
    // for every size.
    fontFiles_.emplace(path, mapped);
    return mapped;
}

int TextRenderer::lineSkip(int pixelSize, bool bold) {
    TTF_Font* f = font(std::clamp(pixelSize, 4, 256), bold);
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

int TextRenderer::width(const std::string& text, int pixelSize, bool bold) {
    if (text.empty()) return 0;
    // Clamped before the key is built, so sizes 256 and 300 share one entry.
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto key = std::make_tuple(text, pixelSize, bold);
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    TTF_Font* f = font(pixelSize, bold);
    const int w = f ? lineWidth(f, text) : 0;
    if (widths_.size() >= 4 * kKeepAtMost) widths_.clear();  // a ticking text measured at many sizes
    widths_.emplace(std::move(key), w);
    return w;
}

int TextRenderer::widestLine(const std::string& text, int pixelSize, bool bold) {
    int widest = 0;
    for (std::size_t from = 0;;) {
        const std::size_t end = text.find('\n', from);
        // On the last line `end` is npos and the count is huge; substr stops at the end of the
        // text. A trailing line break yields an empty last line of width 0.
        widest = std::max(widest, width(text.substr(from, end - from), pixelSize, bold));
        if (end == std::string::npos) return widest;
        from = end + 1;
    }
}

// The pointer returned points into the map, whose nodes do not move when other lines are added;
// only the erasing in endFrame() ends its life.
const TextTexture* TextRenderer::line(const std::string& text, int pixelSize, bool bold) {
    if (text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto key = std::make_tuple(text, pixelSize, bold);
    if (auto it = lines_.find(key); it != lines_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture.id ? &it->second.texture : nullptr;
    }
    Entry e;
    e.lastUsed = frame_;
    if (TTF_Font* f = font(pixelSize, bold)) {
        if (SDL_Surface* rgba = renderLine(f, text)) {
            // The glyphs are white: their coverage (alpha) is all the texture keeps, a quarter of
            // the bytes; the text shader draws it as white of that alpha.
            const std::vector<std::uint8_t> coverage = alphaOf(rgba);
            glGenTextures(1, &e.texture.id);
            glBindTexture(GL_TEXTURE_2D, e.texture.id);
            // Rows are packed one byte per pixel. With GL's default alignment of 4, a row 5 pixels
            // wide would be read as 8 bytes.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, rgba->w, rgba->h, 0, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
            MemoryCount::gpuStorage(MemoryCount::Gpu::Texture, e.texture.id, coverage.size());
            // Lines are rendered near the size they are shown at: no mipmaps needed.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            // Clamping keeps linear filtering from mixing in texels of the opposite edge.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            e.texture.width = rgba->w;
            e.texture.height = rgba->h;
            SDL_FreeSurface(rgba);
        }
    }
    // A line that could not be rendered is stored with id 0, so later calls return null without
    // trying again.
    auto& stored = lines_.emplace(std::move(key), e).first->second;
    return stored.texture.id ? &stored.texture : nullptr;
}

void TextRenderer::endFrame() {
    ++frame_;
    if (lines_.size() <= kKeepAtMost) return;
    for (auto it = lines_.begin(); it != lines_.end();) {
        // lastUsed is never ahead of frame_, so the unsigned difference cannot wrap.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            gl::deleteTexture(it->second.texture.id);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace discup
