#include "engine/audio/AudioClip.h"

#include <filesystem>

#include "engine/audio/VorbisDecoder.h"
#include "engine/audio/WavDecoder.h"
#include "engine/resources/Resources.h"

namespace eng {

namespace {
std::shared_ptr<AudioClip> loadFromResources(std::string_view path, std::string* error) {
    std::filesystem::path file = Resources::resolve(path, ResourceKind::Audio, error);
    if (file.empty()) return nullptr;
    std::string bytes;
    if (!Resources::readFile(path, ResourceKind::Audio, bytes, error)) return nullptr;
    return AudioClip::decode(bytes, file.string(), error);
}
}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      frames_(channels > 0 ? static_cast<int>(samples.size() / static_cast<size_t>(channels)) : 0),
      data_(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::load(std::string_view resourcePath, std::string* error) {
    static const bool registered = [] {
        Resources::registerLoader<AudioClip>(loadFromResources);
        return true;
    }();
    (void)registered;
    return Resources::load<AudioClip>(resourcePath, error);
}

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
