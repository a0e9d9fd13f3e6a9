#pragma once
// The bookkeeping behind the renderer's still picture, kept free of GL: which drawn things have
// stood still long enough to go into the picture, and the boxes of screen drawn again over it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace discup {

// Pixels x0 <= x < x1, y0 <= y < y1 (origin bottom left).
struct PixelBox {
    int x0, y0, x1, y1;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool meets(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
};

inline PixelBox boundingBox(const PixelBox& a, const PixelBox& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Tells, frame by frame, what has looked the same (the same hash of how it is drawn) in each of
// the last `frames` frames. A thing that changes, or that was not drawn in the frame before, is
// not steady in that very frame: it leaves the picture before the picture could show it stale.
class SteadyTracker {
public:
    explicit SteadyTracker(std::uint64_t frames) : frames_(frames) {}

    // `frame` counts up by one each frame drawn.
    bool steady(const void* key, std::uint64_t hash, std::uint64_t frame) {
        Seen& seen = seen_[key];
        if (seen.frame + 1 != frame || seen.hash != hash) seen.since = frame;  // new, back, or changed
        seen.hash = hash;
        seen.frame = frame;
        return frame - seen.since >= frames_;
    }
    // Forgets what was not drawn in `frame` (a thing destroyed, and another made at its address).
    void forgetUnseen(std::uint64_t frame) {
        for (auto it = seen_.begin(); it != seen_.end();)
            it = it->second.frame == frame ? std::next(it) : seen_.erase(it);
    }
    std::size_t size() const { return seen_.size(); }

private:
    struct Seen {
        std::uint64_t hash = 0, since = 0, frame = 0;
    };
    std::uint64_t frames_;
    std::unordered_map<const void*, Seen> seen_;
};

// Boxes that together cover every non-empty box given, none overlapping another (a pixel drawn
// again twice would have its blended layers blended twice): boxes that meet become their bounding
// box until none meet; past `most` boxes, one box holds them all.
inline std::vector<PixelBox> disjointCover(std::vector<PixelBox> boxes, std::size_t most) {
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [](const PixelBox& b) { return b.empty(); }), boxes.end());
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size();) {
                if (boxes[i].meets(boxes[j])) {
                    boxes[i] = boundingBox(boxes[i], boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                } else {
                    ++j;
                }
            }
        if (boxes.size() > most) {
            PixelBox all = boxes.front();
            for (const PixelBox& b : boxes) all = boundingBox(all, b);
            return {all};
        }
    }
    return boxes;
}

}  // namespace discup
