/*
 * Builds sounds by summing voices, functions of time in seconds, into a float buffer holding kRate
 * samples per second. Buffer::Add calls a voice sample by sample and mixes in the result; Finish
 * then scales the whole mix into a new vector. The oscillators take phase in cycles, not radians,
 * so a steady note passes frequency times time and is shaped by Envelope or Pluck.
 */
#include "tools/sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace Tools {

constexpr float kTau = 6.283185307f;

float Noise::Next() {
    // Xorshift never leaves zero, hence the constructor's nonzero seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float Envelope(float t, float length, float attack, float release) {
    if (t < 0 || t >= length) return 0;
    float g = 1;
    if (attack > 0 && t < attack) g *= 0.5f - 0.5f * std::cos(3.14159265f * t / attack);
    const float left = length - t;
    if (release > 0 && left < release) g *= 0.5f - 0.5f * std::cos(3.14159265f * left / release);
    return g;
}

float Pluck(float t, float attack, float decay) {
    if (t < 0) return 0;
    const float a = t < attack ? 0.5f - 0.5f * std::cos(3.14159265f * t / attack) : 1.0f;
    return a * std::exp(-t / decay);
}

float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

Buffer::Buffer(float seconds, bool circular) : data_(static_cast<size_t>(seconds * kRate), 0.0f), circular_(circular) {}

void Buffer::Add(float start, float length, const std::function<float(float)>& voice, float gain) {
    const long first = std::lround(start * kRate);
    const long count = std::lround(length * kRate);
    const long n = static_cast<long>(data_.size());
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        // Adding n before the second remainder brings negative positions into range: with n = 100,
        // -3 becomes 97.
        if (circular_)
            at = ((at % n) + n) % n;
        else if (at < 0 || at >= n)
            continue;
        data_[static_cast<size_t>(at)] += gain * voice(static_cast<float>(i) / kRate);
    }
}

std::vector<float> Buffer::Finish(float peak) const {
    // The floor keeps a silent buffer from dividing by zero.
    float m = 1e-9f;
    for (float s : data_) m = std::max(m, std::abs(s));
    std::vector<float> out(data_.size());
    // Gentle saturation above the peak keeps the mix full without hard clipping.
    for (size_t i = 0; i < data_.size(); ++i) out[i] = std::tanh(data_[i] / m * 1.2f) / std::tanh(1.2f) * peak;
    return out;
}

float Sine(float p) { return std::sin(kTau * p); }
float Tri(float p) {
    // Starts at its crest: phase 0 gives 1, phase 0.5 gives -1.
    const float f = p - std::floor(p);
    return 4.0f * std::abs(f - 0.5f) - 1.0f;
}
float SoftSquare(float p) { return (Sine(p) + Sine(3 * p) / 3 + Sine(5 * p) / 5 + Sine(7 * p) / 7) * 0.9f; }
float SoftSaw(float p) {
    return (Sine(p) + Sine(2 * p) / 2 + Sine(3 * p) / 3 + Sine(4 * p) / 4 + Sine(5 * p) / 5) * 0.6f;
}

} // namespace Tools
