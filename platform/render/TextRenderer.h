#pragma once
// Lines of text rendered with SDL2_ttf into textures, cached by (text, size, weight). White glyphs
// with coverage in alpha; the shader tints them. Right-to-left runs (Arabic) are put in visual
// order and shaped (BidiText.h); the text given stays in logical order. Entries unused for a while are dropped, so a
// ticking clock does not grow the cache.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/render/Gl.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace discup {

struct TextTexture {
    GLuint id = 0;
    int width = 0, height = 0;  // pixels; height is the font's line height
};

class TextRenderer {
public:
    TextRenderer() = default;
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;
    ~TextRenderer();

    // Loads the bold font (and the regular one beside it, when present). False with a reason.
    bool open(const std::string& boldFontPath, std::string& error);
    // One line at a font size in pixels (clamped to 4..256); null when the text is empty or
    // cannot be rendered. Valid until the next endFrame().
    const TextTexture* line(const std::string& text, int pixelSize, bool bold);
    // Pixels from one baseline to the next at that size.
    int lineSkip(int pixelSize, bool bold);
    // The width in pixels of one line as line() draws it (no GL needed); 0 when it cannot be measured.
    int width(const std::string& text, int pixelSize, bool bold);
    // The widest of the text's lines (split at line breaks).
    int widestLine(const std::string& text, int pixelSize, bool bold);
    // Drops lines not used in the last few seconds of frames.
    void endFrame();

    // The pixels of one line as drawn into its texture: RGBA32, the caller frees it; null when
    // nothing can be rendered. Each run of visualRuns(text) is handed to SDL_ttf as it is.
    static SDL_Surface* renderLine(TTF_Font* font, const std::string& text);
    // The width of renderLine's picture, without drawing it.
    static int lineWidth(TTF_Font* font, const std::string& text);

private:
    TTF_Font* font(int pixelSize, bool bold);
    // A font file mapped into memory once; no data where it cannot be (the font then opens from the file).
    struct MappedFont {
        const unsigned char* data = nullptr;
        std::size_t size = 0;
    };
    MappedFont fontFile(const std::string& path);

    struct Entry {
        TextTexture texture;
        std::uint64_t lastUsed = 0;
    };
    std::string boldPath_, regularPath_;
    std::map<std::string, MappedFont> fontFiles_;  // unmapped after the fonts read from it are closed
    bool ttfStarted_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, bool>, Entry> lines_;
    std::map<std::tuple<std::string, int, bool>, int> widths_;  // measured lines, forgotten when many
    std::uint64_t frame_ = 0;
};

}  // namespace discup
