/*
 * Turns encoded sound data into an AudioClip that knows its format and length but holds no decoded
 * samples. LoadResource locates and reads a file, then passes the bytes to FromBytes, which looks
 * at the first four to pick the Ogg or the WAV probe. A failed probe hands its reason back through
 * `error`, which LoadResource logs before returning null.
 */
#include "platform/audio/AudioClip.h"

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>

namespace Engine {
namespace {

// Builds the number byte by byte, so the result does not depend on the machine's byte order and
// `p` needs no alignment: 44 AC 00 00 gives 44100.
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Sample rate and channels from the identification header, length from the granule position
// of the last page: enough to know how long the clip plays without decoding it.
bool ProbeOgg(const std::vector<uint8_t>& b, int& rate, int& channels, float& length, std::string& error) {
    const uint8_t* d = b.data();
    const size_t n = b.size();
    // 58 is the 27-byte page header, at least one segment-size byte and the 30-byte Vorbis
    // identification packet. The check also keeps `n - 4` below from wrapping.
    if (n < 58 || std::memcmp(d, "OggS", 4) != 0) return error = "not an Ogg file", false;
    const size_t segments = d[26];
    const size_t packet = 27 + segments;
    if (packet + 16 > n || d[packet] != 1 || std::memcmp(d + packet + 1, "vorbis", 6) != 0)
        return error = "an Ogg file without a Vorbis stream", false;
    channels = d[packet + 11];
    rate = static_cast<int>(Le32(d + packet + 12));
    if (rate <= 0 || channels <= 0) return error = "a Vorbis header with no rate or channels", false;
    uint64_t granule = 0;
    // Searches backwards, so the first match is the last page. The bound on `i + 14` keeps the
    // eight granule bytes, stored low byte first at offset 6, inside the buffer. A granule of
    // 441000 at 44100 Hz gives 10 seconds, just enough for a file clip to be streamed.
    for (size_t i = n - 4; i-- > 0;) {
        if (std::memcmp(d + i, "OggS", 4) == 0 && i + 14 <= n) {
            for (int k = 7; k >= 0; --k) granule = granule << 8 | d[i + 6 + static_cast<size_t>(k)];
            break;
        }
    }
    length = static_cast<float>(static_cast<double>(granule) / rate);
    return true;
}

bool ProbeWav(const std::vector<uint8_t>& b, int& rate, int& channels, float& length, std::string& error) {
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 size = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(b.data(), static_cast<int>(b.size()));
    // The 1 makes SDL close `rw` whether or not the load succeeds.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &format, &buffer, &size))
        return error = std::string("unreadable WAV: ") + SDL_GetError(), false;
    // A frame is one sample for every channel: 16-bit stereo is 16 / 8 * 2 = 4 bytes, so 176400
    // bytes are 44100 frames, one second at 44100 Hz.
    const int frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
    rate = format.freq;
    channels = format.channels;
    length = frameBytes > 0 && format.freq > 0
                 ? static_cast<float>(size / static_cast<Uint32>(frameBytes)) / static_cast<float>(format.freq)
                 : 0.0f;
    SDL_FreeWAV(buffer);
    return true;
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::vector<uint8_t> bytes, const std::string& path,
                                                std::string& error) {
    auto clip = std::make_shared<AudioClip>();
    const bool ogg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
    const bool ok = ogg ? ProbeOgg(bytes, clip->sampleRate_, clip->channels_, clip->length_, error)
                        : ProbeWav(bytes, clip->sampleRate_, clip->channels_, clip->length_, error);
    if (!ok) return nullptr;
    clip->path_ = path;
    clip->name_ = std::filesystem::path(path).stem().string();
    clip->bytes_ = std::move(bytes);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(const std::string& path) {
    const auto file = Resources::Locate(path, {".wav", ".ogg"});
    if (!file) {
        Log::Warning("Audio: no clip '" + path + "' (.wav or .ogg) under " + Resources::Root().string() +
                     "; nothing will play");
        return nullptr;
    }
    // A FIFO or device put in place of a clip is refused here rather than waited on.
    const ReadResult read = ReadFileStatus(*file);
    if (!read) {
        Log::Error("Audio: " + read.message + "; nothing will play");
        return nullptr;
    }
    std::vector<uint8_t> bytes(read.bytes.begin(), read.bytes.end());
    std::string error;
    auto clip = FromBytes(std::move(bytes), path, error);
    if (!clip) {
        Log::Error("Audio: " + file->string() + ": " + error + "; nothing will play");
        return nullptr;
    }
    // Only the file is kept: the backend reads it again when the clip first plays.
    clip->bytes_ = std::vector<uint8_t>(); // "= {}" would keep the capacity
    // With file_ set, streamed() can be true for a long clip, and with bytes_ empty the mixer
    // decodes from this path.
    clip->file_ = *file;
    return clip;
}

} // namespace Engine
