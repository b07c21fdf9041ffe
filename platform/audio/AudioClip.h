#pragma once
// AudioClip: one sound as a resource. Resources::Load<AudioClip>("Sounds/sfx_win") reads
// assets/Sounds/sfx_win.wav (or .ogg) once to learn its format and length, and keeps only its
// file: the active backend decodes it on first play and keeps the decoded form with the clip,
// and clips of kStreamSeconds or longer (music) are streamed from the file instead. A clip made
// from bytes keeps them. A missing or unreadable file logs one line and loads as null.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
public:
    // The file's name without folder and extension ("sfx_win"): how the game addresses it.
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    // Seconds of one play-through.
    float length() const { return length_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // The encoded bytes of a clip made from bytes; empty for one read from a file.
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    // The file a loaded clip comes from; empty for one made from bytes.
    const std::filesystem::path& file() const { return file_; }
    // Long clips from a file play streamed from it rather than decoded into memory.
    static constexpr float kStreamSeconds = 10;
    bool streamed() const { return !file_.empty() && length_ >= kStreamSeconds; }

    // For Resources::Load<AudioClip>(path).
    static std::shared_ptr<AudioClip> LoadResource(const std::string& path);
    // A clip from encoded WAV or Ogg Vorbis bytes; null with `error` set when they are neither.
    static std::shared_ptr<AudioClip> FromBytes(std::vector<uint8_t> bytes, const std::string& path,
                                                std::string& error);

    // Backend-owned decoded data, tagged with the backend instance that made it.
    std::shared_ptr<void> NativeData(uint64_t backendSerial) const {
        return nativeSerial_ == backendSerial ? native_ : nullptr;
    }
    void SetNativeData(uint64_t backendSerial, std::shared_ptr<void> data) const {
        nativeSerial_ = backendSerial;
        native_ = std::move(data);
    }

private:
    std::string name_, path_;
    float length_ = 0;
    int sampleRate_ = 0, channels_ = 0;
    std::vector<uint8_t> bytes_;
    std::filesystem::path file_;
    mutable uint64_t nativeSerial_ = 0;
    mutable std::shared_ptr<void> native_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

} // namespace Engine
