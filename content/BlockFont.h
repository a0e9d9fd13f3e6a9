#pragma once
// Bold stroke lettering drawn from a built-in table of capitals, digits and a few symbols
// (! ? . , - + : ' /), so pictures with words need no font files. Lower case draws as capitals;
// other characters draw as a space.
#include <glm/glm.hpp>
#include <string_view>

#include "content/Canvas.h"

namespace discup::content {

struct TextStyle {
    glm::vec4 top{1.0f};     // fill colour at the top of the letters
    glm::vec4 bottom{1.0f};  // fill colour at the baseline
    glm::vec4 outline{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;  // in pixels; 0 draws no outline
    glm::vec4 shadow{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 shadowOffset{0.0f, 0.0f};  // in pixels, +y down
};

// Width in pixels of a line of text with letters capHeight pixels tall (outline excluded).
float textWidth(std::string_view text, float capHeight);

// Draws one line of text centred on `centre` (pixels) with letters capHeight pixels tall.
void drawText(Canvas& canvas, std::string_view text, glm::vec2 centre, float capHeight, const TextStyle& style);

// Largest cap height not above maxCapHeight at which the text fits in maxWidth pixels.
float fitCapHeight(std::string_view text, float maxWidth, float maxCapHeight);

}  // namespace discup::content
