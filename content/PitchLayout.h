#pragma once
// Where the pitch and its markings lie in world units. The pitch texture covers exactly
// minX..maxX by minY..maxY: u runs with x, v with y, v = 0 at minY; image row 0 is y = maxY.
namespace discup::content {

struct PitchLayout {
    static constexpr float minX = -15.3f, maxX = 15.3f;
    static constexpr float minY = -9.8f, maxY = 7.8f;
    static constexpr float centreY = (minY + maxY) * 0.5f;
    static constexpr float goalMinY = -4.7f, goalMaxY = 2.7f;  // goal mouths at x = minX and x = maxX
    static constexpr float lineHalfWidth = 0.075f;
    static constexpr float boundaryInset = 0.12f;  // boundary line centre inside the texture edge
    static constexpr float centreCircleRadius = 2.4f;
    static constexpr float penaltyDepth = 4.6f, penaltyHalfSpan = 6.3f;
    static constexpr float goalAreaDepth = 1.8f, goalAreaHalfSpan = 4.6f;
    static constexpr float penaltySpotDistance = 3.3f;
    static constexpr float cornerArcRadius = 0.9f;
    static constexpr int textureWidth = 1024, textureHeight = 589;
};

}  // namespace discup::content
