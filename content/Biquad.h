#pragma once
// Second-order IIR filter (the usual audio-cookbook designs), one sample at a time.
namespace discup::content {

class Biquad {
public:
    // Low-pass at cutoff Hz with resonance q (0.707 is flat).
    static Biquad lowPass(float cutoff, float q, float sampleRate);
    static Biquad highPass(float cutoff, float q, float sampleRate);
    // Band-pass around centre Hz with 0 dB gain at the centre; larger q is narrower.
    static Biquad bandPass(float centre, float q, float sampleRate);

    float process(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float z1_ = 0, z2_ = 0;
};

}  // namespace discup::content
