/*
 * Keeps track of the device that sounds go to and picks one at start. The pointer set here is not
 * owned: a device that is destroyed while current clears it, and current() then falls back to a
 * shared silent device.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <atomic>

#include "engine/audio/OpenALDevice.h"
#include "engine/audio/SilentDevice.h"

namespace eng {

namespace {
AudioDevice* currentDevice = nullptr;
// Starts at 1, so the 0 held by a source without a voice matches no device.
std::atomic<uint64_t> nextSerial{1};

AudioDevice& fallback() {
    static SilentDevice silent;
    return silent;
}
}  // namespace

AudioDevice::AudioDevice() : serial_(nextSerial++) {}

AudioDevice::~AudioDevice() {
    if (currentDevice == this) currentDevice = nullptr;
}

AudioDevice& AudioDevice::current() { return currentDevice ? *currentDevice : fallback(); }

void AudioDevice::setCurrent(AudioDevice* device) { currentDevice = device; }

std::unique_ptr<AudioDevice> AudioDevice::open(bool headless, std::string* message) {
    if (headless) {
        if (message) *message = "audio: headless, using the silent device";
        return std::make_unique<SilentDevice>();
    }
    std::string error;
    if (auto al = OpenALDevice::openDefault(&error)) {
        if (message) *message = "audio: " + al->description();
        return al;
    }
    if (message) *message = "audio: " + error + "; sound is off (silent device)";
    return std::make_unique<SilentDevice>();
}

// Stores the clamped value first, so masterVolume() and the device agree: 1.5 becomes 1 in both.
void AudioDevice::setMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.f, 1.f);
    applyMasterVolume(masterVolume_);
}

}  // namespace eng
