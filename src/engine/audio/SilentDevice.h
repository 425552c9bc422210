// A device that makes no sound: voices still advance by their pitch on the engine's real-time
// clock (Time::realtimeSinceStartup) and non-looping ones stop when their clip ends, so game
// logic that waits on sounds runs the same as with a sound card.
#pragma once
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace eng {

class SilentVoice;

class SilentDevice : public AudioDevice {
public:
    SilentDevice() = default;
    ~SilentDevice() override;

    std::unique_ptr<AudioVoice> createVoice() override;
    bool isSilent() const override { return true; }
    std::string description() const override { return "silent"; }
    void setListener(const glm::vec3&, const glm::quat&) override {}

    // Moves every voice up to the current real time; voices call it before they answer.
    void sync();

protected:
    void applyMasterVolume(float) override {}

private:
    friend class SilentVoice;
    std::vector<SilentVoice*> voices_;
    float clock_ = -1.f;
};

}  // namespace eng
