/*
 * Lays out the drop-down and handles its presses. Every rectangle and text size is worked out from
 * the current Screen size when asked for, so nothing needs refreshing after a resize. update()
 * tests presses against those same rectangles and passes a chosen option to select().
 */
#include "platform/render/Renderers.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace discup {

void Dropdown::select(int index) {
    if (index < 0 || index >= static_cast<int>(options.size())) return;
    expanded = false;
    if (index == value) return;
    // Stored before the callback runs, so a handler that reads value sees the new choice.
    value = index;
    if (onValueChanged) onValueChanged(index);
}

// On a 1920x1080 view the scale is 1.5, so the default 260x44 box becomes 390x66 with its corner
// at (765, 507).
PixelRect Dropdown::headerRect() const {
    const float scale = static_cast<float>(Screen::height()) / 720.0f;
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const glm::vec2 px = size * scale;
    return PixelRect{anchor * screen - px * 0.5f, px};
}

namespace {
float dropdownScale() { return static_cast<float>(Screen::height()) / 720.0f; }
}  // namespace

float Dropdown::headerTextRoom() const { return headerRect().size.x - (kTextInset + kCaretRoom) * dropdownScale(); }

float Dropdown::optionTextRoom() const { return headerRect().size.x - 2.0f * kTextInset * dropdownScale(); }

int Dropdown::textPixelSize() const {
    return std::max(4, static_cast<int>(std::lround(size.y * 0.45f * dropdownScale())));
}

PixelRect Dropdown::optionRect(int index) const {
    const PixelRect box = headerRect();
    const float listHeight = box.size.y * static_cast<float>(options.size());
    // The list also drops below when neither side has room. With a 44 px box at y 100 and four
    // options, 100 - 176 is negative but 320 fits in 720, so it opens upward with option 0 at y
    // 144.
    const bool below =
        box.min.y - listHeight >= 0.0f || box.min.y + box.size.y + listHeight > static_cast<float>(Screen::height());
    const float step = box.size.y * static_cast<float>(index + 1);
    return PixelRect{{box.min.x, below ? box.min.y - step : box.min.y + step}, box.size};
}

void Dropdown::update() {
    // Closing the list here means it won't reappear open once the drop-down is usable again.
    if (!interactable) {
        expanded = false;
        return;
    }
    if (!Input::getMouseButtonDown(0)) return;
    const glm::vec2 p(Input::mousePosition());
    if (expanded) {
        // The list lies over the screen: a press on it, or one that closes it, is the list's.
        Input::claimPointer();
        for (int i = 0; i < static_cast<int>(options.size()); ++i)
            if (optionRect(i).contains(p)) {
                select(i);
                return;
            }
        expanded = false;
        return;
    }
    if (headerRect().contains(p)) {
        Input::claimPointer();
        expanded = true;
    }
}

}  // namespace discup
