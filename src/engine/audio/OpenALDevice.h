// Sound output through OpenAL Soft: the system's default device, or a loopback device
// (ALC_SOFT_loopback) that renders the mix into memory on request, for tests.
// Each clip is uploaded once per device as a buffer and freed when no source holds the clip.
#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace eng {

class OpenALDevice : public AudioDevice {
public:
    ~OpenALDevice() override;

    // nullptr with `error` set when no device or context can be opened.
    static std::unique_ptr<OpenALDevice> openDefault(std::string* error = nullptr);
    // Stereo 32-bit float output at `frequency`, produced only by render().
    static std::unique_ptr<OpenALDevice> openLoopback(int frequency, std::string* error = nullptr);

    // Loopback only: mixes the next `frames` stereo frames into `out` (2 floats per frame),
    // advancing every playing voice by that much time.
    void render(float* out, int frames);
    bool isLoopback() const;
    int frequency() const;

    std::unique_ptr<AudioVoice> createVoice() override;
    bool isSilent() const override { return false; }
    std::string description() const override;
    void setListener(const glm::vec3& position, const glm::quat& rotation) override;

    struct Impl;

protected:
    void applyMasterVolume(float volume) override;

private:
    explicit OpenALDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
