// Decoded sound: 16-bit interleaved PCM with its channel count and sample rate.
// Loaded from ".wav" (PCM 8/16-bit, 32-bit float) or ".ogg" (Vorbis) resources, or built from
// samples in code. Devices upload it once and share it between every source that plays it.
// A clip loaded by path is decoded once to check it and then keeps only its shape: a device
// copies the samples into its own buffer, and a silent one needs only the length, so holding
// them here too would only double what every sound costs.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioClip {
public:
    AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples);

    // Resource "Audio/motorThrol" → assets/Audio/motorThrol.ogg (or .wav), cached. nullptr with
    // `error` naming the file and the fault.
    static std::shared_ptr<AudioClip> load(std::string_view resourcePath, std::string* error = nullptr);
    // Decodes a whole WAV or OGG file held in memory; `fileName` is only for messages.
    static std::shared_ptr<AudioClip> decode(std::string_view bytes, const std::string& fileName, std::string* error);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }      ///< sample frames per second
    int samples() const { return frames_; }           ///< sample frames (per channel)
    float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / static_cast<float>(frequency_) : 0.f; }
    // Interleaved samples; a clip loaded by path reads and decodes its file again (silence of
    // the same length, with the problem logged, when the file no longer decodes as it did).
    std::vector<int16_t> data() const;

private:
    friend class AudioClipLoader;
    std::string name_;
    int channels_;
    int frequency_;
    int frames_;
    std::vector<int16_t> data_;    ///< empty for a clip loaded by path
    std::string resourcePath_;     ///< set for a clip loaded by path
};

}  // namespace eng
