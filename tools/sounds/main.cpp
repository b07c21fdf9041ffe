// Synthesises every sound of the game into Sounds/<name>.wav (16-bit mono, 22050 Hz):
// short effects with smooth envelopes and two seamless music loops.
//
//   dino_gen_sounds ASSETS_DIR

#include "tools/kit/Output.h"
#include "tools/kit/Wav.h"
#include "tools/sounds/Synth.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace Tools;

namespace {

constexpr float kTau = 6.283185307f;

// A voice with a pitch glide from f0 to f1 (exponential) over its length.
std::function<float(float)> Glide(float f0, float f1, float length, float (*wave)(float)) {
    // Frequency is summed into a phase sample by sample, since multiplying a changing frequency by
    // t would give the wrong pitch. The returned function therefore has state: call it once per
    // sample, in order, and make a new one for each sound.
    return [=, phase = 0.0f](float t) mutable {
        // The ratio form covers equal musical intervals in equal times: 300 to 1200 Hz passes 600
        // Hz halfway. The clamp holds f1 when a note outlasts its glide.
        const float f = f0 * std::pow(f1 / f0, std::min(t / length, 1.0f));
        phase += f / kRate;
        return wave(phase);
    };
}

// Low-passed noise (one pole); `cutoff` in Hz may change over time.
std::function<float(float)> Rumble(uint32_t seed, std::function<float(float)> cutoff) {
    return [noise = Noise(seed), cutoff, y = 0.0f](float t) mutable {
        // The share of the gap to the new noise sample that y closes in one step: 900 Hz gives
        // about 0.23, 5000 Hz about 0.76. The cutoff must stay above zero, where y would freeze.
        const float a = 1.0f - std::exp(-kTau * cutoff(t) / kRate);
        y += a * (noise.Next() - y);
        return y;
    };
}

// Noise minus its low-passed self: hiss for hats and shimmer.
std::function<float(float)> Hiss(uint32_t seed, float cutoff) {
    return [noise = Noise(seed), cutoff, y = 0.0f](float) mutable {
        const float a = 1.0f - std::exp(-kTau * cutoff / kRate);
        const float x = noise.Next();
        y += a * (x - y);
        // y already includes this sample, so the difference keeps just the fast part of the noise.
        return x - y;
    };
}

std::vector<float> Click(float f0, float f1, float length, float gain) {
    Buffer b(length + 0.01f, false);
    auto tone = Glide(f0, f1, length, Sine);
    b.Add(0, length,
          [&](float t) { return tone(t) * Pluck(t, 0.002f, length * 0.28f) * Envelope(t, length, 0.0f, 0.01f); });
    // A 12 ms burst of hiss marks the onset. The voice holds it by reference so that its filter
    // state carries on between samples; Add has finished with it before it goes out of scope.
    auto tick = Hiss(7, 3000);
    b.Add(0, 0.012f, [&](float t) { return 0.25f * tick(t) * Envelope(t, 0.012f, 0.001f, 0.008f); });
    return b.Finish(gain);
}

// A bell-like note: a sine with a quieter octave and a fifth-above partial that dies faster.
void Bell(Buffer& b, float start, float note, float length, float gain) {
    // Each decay scales with length: a 0.5 s note gets time constants of 0.175, 0.09 and 0.04 s,
    // so it starts bright and ends close to a pure sine. The base tone is still at about 6 percent
    // at the end, which the 30 ms release fades out.
    const float f = MidiToHz(note);
    b.Add(
        start, length,
        [=](float t) {
            return (Sine(f * t) * Pluck(t, 0.004f, length * 0.35f) +
                    0.35f * Sine(2 * f * t) * Pluck(t, 0.003f, length * 0.18f) +
                    0.12f * Sine(3.01f * f * t) * Pluck(t, 0.002f, length * 0.08f)) *
                   Envelope(t, length, 0, 0.03f);
        },
        gain);
}

std::vector<float> Bite() {
    Buffer b(0.22f, false);
    for (int k = 0; k < 2; ++k) {
        // The crunches start 70 ms apart and last 90 ms, so they overlap by 20 ms. Separate seeds
        // keep the second from copying the first. The cutoff falls from 5000 to 3200 Hz and would
        // reach zero at 0.25 s, which limits how long a crunch can be.
        auto crunch = Rumble(11 + k, [](float t) { return 5000.0f - 20000.0f * t; });
        b.Add(0.015f + 0.07f * k, 0.09f,
              [&](float t) { return 1.2f * crunch(t) * Pluck(t, 0.002f, 0.022f) * Envelope(t, 0.09f, 0, 0.02f); });
    }
    auto thump = Glide(190, 80, 0.12f, Sine);
    b.Add(0, 0.14f, [&](float t) { return 0.8f * thump(t) * Pluck(t, 0.003f, 0.04f) * Envelope(t, 0.14f, 0, 0.03f); });
    return b.Finish(0.8f);
}

std::vector<float> Hurt() {
    Buffer b(0.34f, false);
    b.Add(0, 0.32f, [ph = 0.0f](float t) mutable {
        // Falls from 520 Hz to 45 percent of that, 234 Hz, while a 28 Hz wobble shifts the pitch
        // by up to 4 percent.
        const float f = 520.0f * std::pow(0.45f, t / 0.32f) * (1.0f + 0.04f * std::sin(kTau * 28 * t));
        ph += f / kRate;
        return SoftSquare(ph) * Envelope(t, 0.32f, 0.005f, 0.1f) * 0.6f;
    });
    auto thud = Rumble(21, [](float) { return 900.0f; });
    b.Add(0, 0.12f, [&](float t) { return 1.5f * thud(t) * Pluck(t, 0.002f, 0.03f) * Envelope(t, 0.12f, 0, 0.03f); });
    return b.Finish(0.75f);
}

std::vector<float> Roar() {
    Buffer b(0.62f, false);
    b.Add(0, 0.6f, [ph = 0.0f, growl = Rumble(31, [](float) { return 1400.0f; })](float t) mutable {
        // The half sine lifts the pitch from 150 to 210 Hz at 0.3 s and back, and the 31 Hz
        // modulation roughens it.
        const float f = (150.0f + 60.0f * std::sin(3.14159f * t / 0.6f)) * (1.0f + 0.06f * std::sin(kTau * 31 * t));
        ph += f / kRate;
        return (SoftSaw(ph) * 0.7f + growl(t) * 1.4f) * Envelope(t, 0.6f, 0.05f, 0.25f);
    });
    return b.Finish(0.8f);
}

std::vector<float> Win() {
    Buffer b(0.8f, false);
    // The last bell starts at 0.27 s and rings for 0.5 s, ending just inside the buffer; samples
    // past the end would be dropped.
    const float notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        Bell(b, 0.09f * static_cast<float>(i), notes[i], i == 3 ? 0.5f : 0.35f, i == 3 ? 1.0f : 0.8f);
    return b.Finish(0.7f);
}

std::vector<float> Reward() {
    Buffer b(0.55f, false);
    Bell(b, 0.0f, 81, 0.3f, 0.8f);
    Bell(b, 0.08f, 88, 0.45f, 1.0f);
    // Sine counts cycles, so the Sine(18 * t) factor below is an 18 Hz tremolo, moving the level
    // between 0.2 and 1.
    auto sh = Hiss(41, 6000);
    b.Add(0.05f, 0.4f,
          [&](float t) { return 0.08f * sh(t) * Envelope(t, 0.4f, 0.05f, 0.3f) * (0.6f + 0.4f * Sine(18 * t)); });
    return b.Finish(0.65f);
}

std::vector<float> Boom() {
    Buffer b(0.82f, false);
    // The noise grows duller and quieter as the cutoff decays from 2520 Hz; the added 120 Hz stops
    // the filter from closing completely.
    auto body = Rumble(51, [](float t) { return 2400.0f * std::exp(-t * 5.0f) + 120.0f; });
    b.Add(0, 0.8f, [&](float t) { return 2.2f * body(t) * Pluck(t, 0.004f, 0.22f) * Envelope(t, 0.8f, 0, 0.2f); });
    auto sub = Glide(90, 38, 0.6f, Sine);
    b.Add(0, 0.7f, [&](float t) { return sub(t) * Pluck(t, 0.005f, 0.25f) * Envelope(t, 0.7f, 0, 0.15f); });
    return b.Finish(0.85f);
}

std::vector<float> Lose() {
    Buffer b(0.82f, false);
    const float notes[] = {67, 66, 65, 63.5f};
    for (int i = 0; i < 4; ++i) {
        // Notes start every 160 ms but last 170, so neighbours overlap by 10 ms. The final one
        // runs from 0.48 to 0.82 s, filling the buffer.
        const float len = i == 3 ? 0.34f : 0.17f;
        const float f = MidiToHz(notes[i]);
        b.Add(0.16f * static_cast<float>(i), len, [=, ph = 0.0f](float t) mutable {
            // Only the last note gets the 6 Hz vibrato. Each pass makes a new closure, so every
            // note starts at phase 0.
            ph += f * (1.0f + (i == 3 ? 0.012f * std::sin(kTau * 6 * t) : 0.0f)) / kRate;
            return (Tri(ph) * 0.7f + SoftSquare(ph) * 0.3f) * Envelope(t, len, 0.01f, 0.06f);
        });
    }
    return b.Finish(0.6f);
}

std::vector<float> Spin() {
    Buffer b(0.8f, false);
    // Ratchet ticks that slow down as the wheel spins out, over a soft whoosh.
    float t = 0, gap = 0.035f;
    int k = 0;
    // Ticks fall at 0, 0.035, 0.072 s and so on, each gap 6 percent longer than the last. Fourteen
    // fit, the final one at about 0.66 s, and each has its own noise seed so that they differ.
    while (t < 0.72f) {
        auto tick = Hiss(61 + k++, 2500);
        b.Add(t, 0.02f,
              [&](float u) { return 0.8f * tick(u) * Pluck(u, 0.001f, 0.005f) * Envelope(u, 0.02f, 0, 0.008f); });
        b.Add(t, 0.03f,
              [=](float u) { return 0.3f * Sine(1800 * u) * Pluck(u, 0.001f, 0.006f) * Envelope(u, 0.03f, 0, 0.01f); });
        t += gap;
        gap *= 1.06f;
    }
    auto whoosh = Rumble(71, [](float u) { return 600.0f + 900.0f * std::sin(3.14159f * u / 0.78f); });
    b.Add(0, 0.78f, [&](float u) { return 0.5f * whoosh(u) * Envelope(u, 0.78f, 0.1f, 0.3f); });
    return b.Finish(0.55f);
}

std::vector<float> DinoUp() {
    Buffer b(0.78f, false);
    auto rise = Glide(300, 1200, 0.35f, Sine);
    b.Add(0, 0.36f, [&](float t) { return 0.5f * rise(t) * Envelope(t, 0.36f, 0.02f, 0.12f); });
    // Bells enter every 70 ms while the sweep is still rising, with gains growing from 0.7 to
    // 0.94. The fifth ends at 0.76 s, inside the buffer.
    const float notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i)
        Bell(b, 0.12f + 0.07f * static_cast<float>(i), notes[i], 0.36f, 0.7f + 0.06f * static_cast<float>(i));
    return b.Finish(0.7f);
}

// Two quick metallic clinks, high and a little detuned: a coin landing on coins.
std::vector<float> Coin() {
    Buffer b(0.3f, false);
    for (int k = 0; k < 2; ++k) {
        // The overtone at 2.76 f is not harmonic, which sounds metallic. Both Pluck factors act on
        // it, so it dies in about 0.02 s against 0.06 s for the base tone. At most it reaches 8655
        // Hz; above half of kRate, 11025 Hz, it would alias.
        const float f = k == 0 ? 2637.0f : 3136.0f, at = 0.07f * static_cast<float>(k);
        b.Add(
            at, 0.2f,
            [=](float t) {
                return (Sine(f * t) + 0.5f * Sine(f * 2.76f * t) * Pluck(t, 0.001f, 0.03f)) * Pluck(t, 0.001f, 0.06f) *
                       Envelope(t, 0.2f, 0, 0.02f);
            },
            k == 0 ? 0.8f : 0.65f);
    }
    return b.Finish(0.55f);
}

// A punchy rising three-note stab over a whoosh: the streak callout.
std::vector<float> Streak() {
    Buffer b(0.5f, false);
    // The cutoff opens from 600 to 2850 Hz, and the whoosh reaches full level at 0.12 s, just
    // after the first bell enters.
    auto whoosh = Rumble(61, [](float t) { return 600.0f + 9000.0f * t; });
    b.Add(0, 0.25f, [&](float t) { return 0.5f * whoosh(t) * Envelope(t, 0.25f, 0.12f, 0.1f); });
    const float notes[] = {76, 81, 88};
    for (int i = 0; i < 3; ++i)
        Bell(b, 0.1f + 0.06f * static_cast<float>(i), notes[i], i == 2 ? 0.32f : 0.16f,
             0.8f + 0.1f * static_cast<float>(i));
    return b.Finish(0.65f);
}

// A promotion: a low swell rising an octave into a bright major chord on bells, longer and
// grander than the level-up chime so the drop back to the hatchling reads as a step up.
std::vector<float> TierUp() {
    Buffer b(0.8f, false);
    // Climbs from 110 to 440 Hz. Its fade begins at 0.32 s, so the bells entering at 0.34 s take
    // over without a gap.
    auto swell = Glide(110, 440, 0.4f, SoftSquare);
    b.Add(0, 0.42f, [&](float t) { return 0.22f * swell(t) * Envelope(t, 0.42f, 0.15f, 0.1f); });
    const float chord[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) Bell(b, 0.34f + 0.025f * static_cast<float>(i), chord[i], 0.44f, 0.7f);
    auto sh = Hiss(71, 7000);
    b.Add(0.34f, 0.44f, [&](float t) { return 0.07f * sh(t) * Envelope(t, 0.44f, 0.02f, 0.35f); });
    return b.Finish(0.7f);
}

// ---- music ----

struct Song {
    float bpm;
    int bars;
    std::vector<std::vector<float>> chords; // per bar: notes (MIDI)
};

// Calm and bright: C major, I-vi-IV-V with a soft pad, a plucked arpeggio, bass and a bell melody.
std::vector<float> MenuMusic() {
    const float bpm = 96, beat = 60.0f / bpm;
    const int bars = 16;
    const float length = bars * 4 * beat; // 40 s
    // The loop must be circular and a whole number of bars long: the last pad runs 0.6 s past the
    // end and is mixed into the start, under the first pad's attack.
    Buffer b(length, true);
    const std::vector<std::vector<float>> prog = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    // Melody as scale steps per beat (0 = rest), two four-bar phrases repeated with a change.
    const int melody[2][16] = {{76, 0, 79, 76, 72, 0, 74, 76, 77, 76, 74, 72, 74, 0, 71, 0},
                               {76, 79, 81, 79, 76, 0, 72, 74, 72, 0, 69, 72, 74, 72, 71, 0}};
    for (int bar = 0; bar < bars; ++bar) {
        const auto& ch = prog[static_cast<size_t>(bar % 4)];
        const float t0 = static_cast<float>(bar) * 4 * beat;
        for (float n : ch) {
            const float f = MidiToHz(n);
            b.Add(
                t0, 4 * beat + 0.6f,
                [=](float t) {
                    return (Tri(f * t) * 0.6f + Sine(f * 2.003f * t) * 0.2f) * Envelope(t, 4 * beat + 0.6f, 0.6f, 0.9f);
                },
                0.16f);
        }
        // Two octaves below the chord's first note: 60 becomes 36, about 65 Hz.
        const float root = MidiToHz(ch[0] - 24);
        for (int k = 0; k < 2; ++k)
            b.Add(
                t0 + 2 * beat * static_cast<float>(k), 2 * beat,
                [=](float t) { return Sine(root * t) * Pluck(t, 0.01f, 0.6f) * Envelope(t, 2 * beat, 0, 0.08f); },
                0.5f);
        for (int e = 0; e < 8; ++e) {
            // Picks chord tones 0, 1, 2, 1, then 1, 2, 0, 1 an octave higher. With the further
            // octave added below, the chord 60, 64, 67 plays 72, 76, 79, 76, 88, 91, 84, 88.
            const float n = ch[static_cast<size_t>((e % 4 == 3) ? 1 : e % 3)] + ((e / 4) % 2 == 1 ? 12.0f : 0.0f);
            const float f = MidiToHz(n + 12);
            b.Add(
                t0 + static_cast<float>(e) * beat * 0.5f, 0.5f,
                [=](float t) {
                    return (Sine(f * t) + 0.3f * Sine(2 * f * t)) * Pluck(t, 0.004f, 0.18f) *
                           Envelope(t, 0.5f, 0, 0.05f);
                },
                0.14f);
        }
        // The first four bars have no melody. Bars 4 to 7 and 12 to 15 then use row 1 and bars 8
        // to 11 row 0, so the second row is heard first.
        if (bar >= 4) {
            const int* m = melody[(bar / 4) % 2];
            for (int q = 0; q < 4; ++q) {
                // Bar 9 with q = 2 reads step 6 of row 0, note 74.
                const int n = m[(bar % 4) * 4 + q];
                if (n > 0) Bell(b, t0 + static_cast<float>(q) * beat, static_cast<float>(n), beat * 1.6f, 0.3f);
            }
        }
    }
    return b.Finish(0.55f);
}

// Lively, 120 bpm: A minor (Am-F-C-G) with drums, driving bass, stabs and a square lead.
std::vector<float> GameplayMusic() {
    const float bpm = 120, beat = 60.0f / bpm;
    const int bars = 16;
    const float length = bars * 4 * beat; // 32 s
    Buffer b(length, true);
    const std::vector<std::vector<float>> prog = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}};
    const int lead[2][16] = {{69, 72, 76, 72, 77, 76, 72, 69, 67, 72, 76, 79, 74, 71, 67, 71},
                             {76, 0, 74, 72, 72, 74, 77, 0, 76, 79, 76, 72, 74, 0, 71, 74}};
    for (int bar = 0; bar < bars; ++bar) {
        const auto& ch = prog[static_cast<size_t>(bar % 4)];
        const float t0 = static_cast<float>(bar) * 4 * beat;
        for (int q = 0; q < 4; ++q) {
            const float tq = t0 + static_cast<float>(q) * beat;
            // Kick on every beat, snare on 2 and 4, hats on eighths.
            b.Add(
                tq, 0.3f,
                [ph = 0.0f](float t) mutable {
                    // The pitch drops from 160 Hz towards 50 Hz, so phase is accumulated here too,
                    // afresh for each kick.
                    ph += (50.0f + 110.0f * std::exp(-t * 30)) / kRate;
                    return Sine(ph) * Pluck(t, 0.002f, 0.09f) * Envelope(t, 0.3f, 0, 0.05f);
                },
                0.6f);
            if (q % 2 == 1) {
                // Seeds come from the position in the song, so hits differ but every run gives the
                // same samples. Snares use 101 to 163 and hats 500 to 627, so none coincide.
                auto sn = Hiss(100 + bar * 4 + q, 1500);
                b.Add(
                    tq, 0.2f,
                    [&](float t) {
                        return (sn(t) * 0.8f + 0.3f * Sine(190 * t)) * Pluck(t, 0.002f, 0.05f) *
                               Envelope(t, 0.2f, 0, 0.04f);
                    },
                    0.45f);
            }
            for (int e = 0; e < 2; ++e) {
                auto hh = Hiss(500 + bar * 8 + q * 2 + e, 7000);
                b.Add(
                    tq + static_cast<float>(e) * beat * 0.5f, 0.06f,
                    [&](float t) { return hh(t) * Pluck(t, 0.001f, 0.015f) * Envelope(t, 0.06f, 0, 0.02f); },
                    e == 1 ? 0.22f : 0.14f);
            }
        }
        const float root = MidiToHz(ch[0] - 24);
        for (int e = 0; e < 8; ++e) {
            // The fourth and eighth notes jump an octave: 55 to 110 Hz in the A minor bar.
            const float f = root * (e % 4 == 3 ? 2.0f : 1.0f);
            b.Add(
                t0 + static_cast<float>(e) * beat * 0.5f, beat * 0.5f,
                [=](float t) {
                    return (SoftSaw(f * t) * 0.6f + Sine(f * t) * 0.5f) * Pluck(t, 0.004f, 0.15f) *
                           Envelope(t, beat * 0.5f, 0, 0.03f);
                },
                0.32f);
        }
        // Stabs land 1.5 and 3.5 beats into the bar, halfway between kicks.
        for (int s = 0; s < 2; ++s)
            for (float n : ch) {
                const float f = MidiToHz(n + 12);
                b.Add(
                    t0 + (1.5f + 2.0f * static_cast<float>(s)) * beat, 0.25f,
                    [=](float t) {
                        return (Tri(f * t) + 0.4f * SoftSquare(f * t)) * Pluck(t, 0.003f, 0.09f) *
                               Envelope(t, 0.25f, 0, 0.05f);
                    },
                    0.09f);
            }
        if (bar >= 4) {
            const int* m = lead[(bar / 4) % 2];
            for (int q = 0; q < 4; ++q) {
                const int n = m[(bar % 4) * 4 + q];
                if (n == 0) continue;
                const float f = MidiToHz(static_cast<float>(n));
                // Sounding for 0.45 s of each 0.5 s beat leaves a gap that separates repeated
                // pitches.
                b.Add(
                    t0 + static_cast<float>(q) * beat, beat * 0.9f,
                    [=](float t) {
                        const float vib = 1.0f + 0.006f * std::sin(kTau * 5.5f * t);
                        return SoftSquare(f * vib * t) * Envelope(t, beat * 0.9f, 0.01f, 0.08f) *
                               (0.7f + 0.3f * std::exp(-t * 6));
                    },
                    0.13f);
            }
        }
    }
    return b.Finish(0.6f);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR\n", argv[0]);
        return 2;
    }
    Output out(argv[1]);
    // The lambdas capture nothing, so they convert to plain function pointers and let Click, which
    // takes arguments, share the table with the other generators.
    const struct {
        const char* name;
        std::vector<float> (*make)();
    } sounds[] = {
        {"sfx_buttonclick", [] { return Click(1100, 650, 0.07f, 0.5f); }},
        {"buttonclick_1", [] { return Click(950, 600, 0.065f, 0.5f); }},
        {"Click", [] { return Click(1250, 800, 0.06f, 0.45f); }},
        {"sfx_attackenemy", Bite},
        {"sfx_attackme", Hurt},
        {"sfx_dino", Roar},
        {"sfx_win", Win},
        {"sfx_reward", Reward},
        {"sfx_explosion_boom", Boom},
        {"sfx_lose", Lose},
        {"sfx_spining", Spin},
        {"sfx_dinoup", DinoUp},
        {"sfx_coin", Coin},
        {"sfx_streak", Streak},
        {"sfx_tierup", TierUp},
        {"bgm_menu", MenuMusic},
        {"bgm_gameplay", GameplayMusic},
    };
    bool ok = true;
    // Unlike &&, &= still evaluates its right side after a failure, so one failed write does not
    // stop the remaining sounds or the manifest; it only turns the exit code to 1.
    for (const auto& s : sounds)
        ok &= out.WriteBytes(std::string("Sounds/") + s.name + ".wav", EncodeWav16(s.make(), 1, kRate));
    ok &= out.WriteManifest("Sounds/manifest.txt");
    return ok ? 0 : 1;
}
