#pragma once
// 16-bit PCM WAV files for the sound generator: mono or stereo, any sample rate. Samples are
// floats in [-1, 1], clipped when written.

#include <cstdint>
#include <vector>

namespace Tools {

std::vector<unsigned char> EncodeWav16(const std::vector<float>& interleaved, int channels, int sampleRate);

} // namespace Tools
