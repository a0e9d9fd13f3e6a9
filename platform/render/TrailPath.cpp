/*
 * Stores where a moving object has been as time-stamped points and turns them into a strip that
 * faces the camera. update() feeds and trims the history; ribbon() only reads it, joining the live
 * head to the spaced points behind it. Both need the same clock, since points fade by age and are
 * dropped at the end of it.
 */
#include "platform/render/TrailPath.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/render/Renderers.h"

namespace discup {

void TrailPath::update(const TrailRenderer& trail, const glm::vec3& position, double now) {
    if (!seen_ || trail.clearCount != clearCount_) {
        points_.clear();
        clearCount_ = trail.clearCount;
        seen_ = true;
    }
    // A negative time counts as zero. Trimming goes on after emitting stops, so the tail runs out
    // by itself.
    const double keep = std::max(0.0f, trail.time);
    while (!points_.empty() && now - points_.front().time > keep) points_.pop_front();
    hasHead_ = trail.emitting;
    if (!trail.emitting) return;
    head_ = position;
    if (points_.empty() || glm::distance(points_.back().position, position) >= minSpacing)
        points_.push_back({position, now});
}

void TrailPath::ribbon(const TrailRenderer& trail, double now, const glm::vec3& viewForward,
                       std::vector<Vertex>& out) const {
    out.clear();
    std::vector<Point> pts(points_.rbegin(), points_.rend());  // head first
    if (hasHead_ && (pts.empty() || glm::distance(pts.front().position, head_) > 1e-4f))
        pts.insert(pts.begin(), Point{head_, now});
    if (pts.size() < 2 || trail.time <= 0.0f) return;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const glm::vec3 a = pts[i > 0 ? i - 1 : i].position, b = pts[i + 1 < pts.size() ? i + 1 : i].position;
        glm::vec3 side = glm::cross(b - a, viewForward);
        const float len = glm::length(side);
        // A path running straight along the view has no sideways direction; zero pinches the strip
        // there instead of dividing by nothing.
        if (len < 1e-6f)
            side = glm::vec3(0.0f);
        else
            side /= len;
        const float age = std::clamp(static_cast<float>((now - pts[i].time) / trail.time), 0.0f, 1.0f);
        // Halfway through its life, with widths 0.4 and 0, a point gets half width 0.1 and half
        // the alpha.
        const float halfWidth = 0.5f * (trail.startWidth + (trail.endWidth - trail.startWidth) * age);
        const glm::vec4 colour(glm::vec3(trail.color), trail.color.a * (1.0f - age));
        out.push_back({pts[i].position + side * halfWidth, colour});
        out.push_back({pts[i].position - side * halfWidth, colour});
    }
}

}  // namespace discup
