// The sound output that AudioSources play through, reached as AudioDevice::current().
// The application opens one at start (OpenAL Soft, or a silent device when no output opens or
// with --headless) and sets it current; tests make their own (a loopback device renders the
// mix to memory). With none set, current() is a process-wide silent device, so sources always
// work.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioVoice.h"

namespace eng {

class AudioDevice {
public:
    AudioDevice();
    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    static AudioDevice& current();
    static void setCurrent(AudioDevice* device);   ///< nullptr: back to the silent fallback

    // The system's default output, or a silent device when `headless` or when no output can be
    // opened; in that case `message` says why (for the log), and the game plays on without sound.
    static std::unique_ptr<AudioDevice> open(bool headless, std::string* message = nullptr);

    virtual std::unique_ptr<AudioVoice> createVoice() = 0;
    virtual bool isSilent() const = 0;
    virtual std::string description() const = 0;

    // Listener pose in world space (from the AudioListener).
    virtual void setListener(const glm::vec3& position, const glm::quat& rotation) = 0;

    void setMasterVolume(float volume);   ///< clamped to 0..1
    float masterVolume() const { return masterVolume_; }

    // Distinguishes devices over time (an address may be reused after a device is closed).
    uint64_t serial() const { return serial_; }

protected:
    virtual void applyMasterVolume(float volume) = 0;

private:
    float masterVolume_ = 1.f;
    uint64_t serial_;
};

}  // namespace eng
