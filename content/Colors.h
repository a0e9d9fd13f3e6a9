#pragma once
// Colour helpers. Colours are glm::vec4 with straight alpha, components 0..1, sRGB-encoded.
#include <cstdint>
#include <glm/glm.hpp>

namespace discup::content {

// 0xRRGGBB to a colour.
inline glm::vec4 rgb(std::uint32_t hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

// Same colour with another alpha.
inline glm::vec4 withAlpha(glm::vec4 c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// Mixes toward white (amount > 0) or black (amount < 0), alpha kept.
inline glm::vec4 shade(glm::vec4 c, float amount) {
    const glm::vec3 target = amount > 0.0f ? glm::vec3(1.0f) : glm::vec3(0.0f);
    return glm::vec4(glm::mix(glm::vec3(c), target, glm::abs(amount)), c.a);
}

// Perceived brightness (Rec. 709 weights on the encoded values), 0..1.
inline float luminance(glm::vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace discup::content
