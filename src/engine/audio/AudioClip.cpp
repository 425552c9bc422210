/*
 * Decodes sound files into clips and gives their samples out again on request. AudioClip::load
 * goes through Resources, which calls back into the loader here; that loader reads and decodes the
 * file, then drops the samples and leaves the path behind. A non-empty path later tells data() to
 * run the same read again, while a clip built from samples hands out a copy of its own.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>

#include "engine/audio/VorbisDecoder.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace eng {

class AudioClipLoader {
public:
    static std::shared_ptr<AudioClip> load(std::string_view path, std::string* error) {
        std::shared_ptr<AudioClip> clip = read(path, error);
        if (clip) {
            // clear() alone would keep the capacity, so shrink_to_fit() follows to ask for the
            // memory back. The frame count was fixed in the constructor and stays valid.
            clip->data_.clear();
            clip->data_.shrink_to_fit();
            clip->resourcePath_ = std::string(path);
        }
        return clip;
    }
    // Leaves the samples in the clip, which data() depends on, and bypasses the clip cache of
    // load().
    static std::shared_ptr<AudioClip> read(std::string_view path, std::string* error) {
        std::filesystem::path file = Resources::resolve(path, ResourceKind::Audio, error);
        if (file.empty()) return nullptr;
        std::string bytes;
        if (!Resources::readFile(path, ResourceKind::Audio, bytes, error)) return nullptr;
        return AudioClip::decode(bytes, file.string(), error);
    }
};

// frames_ is declared before data_, so the samples are counted before they are moved away. 10
// samples in 2 channels give 5 frames; zero channels give 0 instead of a division by zero.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      frames_(channels > 0 ? static_cast<int>(samples.size() / static_cast<size_t>(channels)) : 0),
      data_(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::load(std::string_view resourcePath, std::string* error) {
    // A function-local static registers the loader once, before the first lookup below needs it.
    static const bool registered = [] {
        Resources::registerLoader<AudioClip>(AudioClipLoader::load);
        return true;
    }();
    (void)registered;
    return Resources::load<AudioClip>(resourcePath, error);
}

std::vector<int16_t> AudioClip::data() const {
    if (resourcePath_.empty()) return data_;
    std::string error;
    std::shared_ptr<AudioClip> again = AudioClipLoader::read(resourcePath_, &error);
    // The clip just read belongs to this call alone, so its samples can be moved out.
    if (again && again->channels_ == channels_ && again->frequency_ == frequency_ && again->frames_ == frames_)
        return std::move(again->data_);
    logProblem(again ? resourcePath_ + ": the sound file changed while the game ran; it plays as silence" : error);
    return std::vector<int16_t>(static_cast<size_t>(frames_) * static_cast<size_t>(channels_), 0);
}

// Chooses the decoder by the content of the bytes, not by the file extension.
std::shared_ptr<AudioClip> AudioClip::decode(std::string_view bytes, const std::string& fileName, std::string* error) {
    DecodedAudio a;
    std::string fault;
    bool ok;
    if (WavDecoder::isWav(bytes))
        ok = WavDecoder::decode(bytes, a, fault);
    else if (VorbisDecoder::isOgg(bytes))
        ok = VorbisDecoder::decode(bytes, a, fault);
    else {
        ok = false;
        fault = "neither a WAV nor an Ogg Vorbis file";
    }
    if (!ok) {
        if (error) *error = fileName + ": " + fault;
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::filesystem::path(fileName).stem().string(), a.channels, a.frequency,
                                       std::move(a.samples));
}

}  // namespace eng
