#pragma once
// Bidirectional order for drawing a line of text (Unicode's algorithm, through FriBidi). Labels
// keep their text in logical order, as it was written and as the state dump shows it; only the
// drawing puts right-to-left runs (Arabic) in visual order. Each run is drawn by SDL_ttf with
// its own direction, which shapes the letters (HarfBuzz joins Arabic letters) and mirrors the
// brackets and arrows of right-to-left runs; the runs keep them as written.
#include <string>
#include <string_view>
#include <vector>

namespace discup {

struct TextRun {
    std::string text;  // the line's bytes of this run, in logical order, unchanged
    bool rightToLeft = false;
};

// The runs of one line (no line breaks) from left to right on the screen. The line's base
// direction is that of its first strong letter (left to right when it has none). Bytes that are
// not UTF-8 are kept in place. One run, left to right, for a line with no right-to-left letter.
// A sign written just before a number ("+200") stays before it, as written.
std::vector<TextRun> visualRuns(std::string_view line);

}  // namespace discup
