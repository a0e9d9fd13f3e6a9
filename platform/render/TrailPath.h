#pragma once
// The points a TrailRenderer has left behind, and the ribbon drawn through them. Kept by the
// renderer per trail; times are seconds of game time, so a paused game freezes the ribbon.
#include <deque>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace discup {

class TrailRenderer;

class TrailPath {
public:
    struct Point {
        glm::vec3 position;
        double time;
    };
    struct Vertex {
        glm::vec3 position;
        glm::vec4 color;
    };

    // Records the object's position at `now` while emitting (a point every minSpacing world units),
    // forgets points older than trail.time, and empties itself after trail.clear().
    void update(const TrailRenderer& trail, const glm::vec3& position, double now);
    // A triangle strip (two vertices per point, head first) facing the camera, which looks along
    // viewForward; width and alpha fade from head to tail. Empty with fewer than two points.
    void ribbon(const TrailRenderer& trail, double now, const glm::vec3& viewForward, std::vector<Vertex>& out) const;
    const std::deque<Point>& points() const { return points_; }

    static constexpr float minSpacing = 0.05f;

private:
    std::deque<Point> points_;  // oldest first
    glm::vec3 head_{0.0f};
    bool hasHead_ = false;
    int clearCount_ = 0;
    bool seen_ = false;
};

}  // namespace discup
