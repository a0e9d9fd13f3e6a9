#pragma once
// A mono clip of float samples in -1..1.
#include <vector>

namespace discup::content {

struct Sound {
    int sampleRate = 44100;
    std::vector<float> samples;
};

}  // namespace discup::content
