#include "scenes/Clips.h"

#include <cstring>

namespace discup {
namespace {

struct ClipLength {
    const char* name;
    float seconds;
};

// Lengths of the generated sounds, until the content library reports its own.
constexpr ClipLength kLengths[] = {
    {"whistle-start", 0.9f}, {"whistle-finish", 1.6f}, {"hit-ball", 0.15f}, {"hit-post", 0.35f}, {"goal-cheer-0", 3.0f},
    {"goal-cheer-1", 3.2f},  {"goal-cheer-2", 2.8f},   {"goal-horn", 1.8f}, {"chant-0", 6.0f},   {"chant-1", 5.5f},
    {"chant-2", 6.5f},       {"chant-3", 5.0f},        {"tap", 0.08f},      {"coins", 0.6f},
};

}  // namespace

AudioClip clip(const char* name) {
    for (const ClipLength& c : kLengths)
        if (std::strcmp(c.name, name) == 0) return {name, c.seconds};
    return {name, 1.0f};
}

}  // namespace discup
