#pragma once
// Small synthesiser for the sound generator: oscillators, envelopes with smooth edges, a
// deterministic noise source and one-pole filters, mixing into float buffers. Buffers can be
// circular, so that notes ringing past the end of a music loop wrap into its start and the
// loop repeats without a seam.

#include <cstdint>
#include <functional>
#include <vector>

namespace Tools {

constexpr int kRate = 22050;

class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float Next(); // white noise in [-1, 1]

private:
    uint32_t state_;
};

// Attack and release are raised-cosine ramps, so nothing starts or stops with a click.
float Envelope(float t, float length, float attack, float release);
// Exponential decay with a short smooth attack: plucks, bells, drums.
float Pluck(float t, float attack, float decay);

float MidiToHz(float note);

class Buffer {
public:
    Buffer(float seconds, bool circular);
    size_t size() const { return data_.size(); }
    // Adds `voice(t)` for t in [0, length) seconds starting at `start` seconds.
    void Add(float start, float length, const std::function<float(float)>& voice, float gain = 1.0f);
    // Normalises the peak to `peak` and returns the samples.
    std::vector<float> Finish(float peak) const;

private:
    std::vector<float> data_;
    bool circular_;
};

// Voices: functions of time for one note.
float Sine(float phase);
float Tri(float phase);
// A soft square from its first odd harmonics (no aliasing at these pitches).
float SoftSquare(float phase);
float SoftSaw(float phase);

} // namespace Tools
