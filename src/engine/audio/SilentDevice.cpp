/*
 * Keeps playback time for voices that produce no output. Each voice registers itself with its
 * device, and a call that reads or changes playback first asks the device to sync. The sync
 * measures the clock time since the last one and advances the whole list of voices, so a new pitch
 * or loop setting applies only from that moment on.
 */
#include "engine/audio/SilentDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace eng {

class SilentVoice : public AudioVoice {
public:
    explicit SilentVoice(SilentDevice& d) : device_(&d) { d.voices_.push_back(this); }
    ~SilentVoice() override {
        if (device_) std::erase(device_->voices_, this);
    }

    void setClip(std::shared_ptr<const AudioClip> clip) override {
        sync();
        clip_ = std::move(clip);
        state_ = State::Stopped;
        time_ = 0.f;
    }
    void setVolume(float) override {}
    void setPitch(float pitch) override {
        sync();
        pitch_ = pitch;
    }
    void setLoop(bool loop) override {
        sync();
        loop_ = loop;
    }
    void setSpatial(bool, float, float) override {}
    void setPosition(const glm::vec3&) override {}

    void play() override {
        sync();
        // A clip of positive length is required because advance() uses the clip unchecked while
        // playing and wraps by its length. A paused voice goes on from its kept time.
        if (device_ && clip_ && clip_->length() > 0.f) state_ = State::Playing;
    }
    void pause() override {
        sync();
        if (state_ == State::Playing) state_ = State::Paused;
    }
    void stop() override {
        sync();
        state_ = State::Stopped;
        time_ = 0.f;
    }
    State state() override {
        sync();
        return state_;
    }
    float time() override {
        sync();
        return time_;
    }
    void setTime(float seconds) override {
        sync();
        float len = clip_ ? clip_->length() : 0.f;
        time_ = std::clamp(seconds, 0.f, len);
    }

    // With a 2 s clip at 1.5 s, 0.5 s at pitch 2 reaches 2.5 s: a looping voice wraps to 0.5 s,
    // another stops and returns to 0.
    void advance(float dt) {
        if (state_ != State::Playing || pitch_ <= 0.f) return;
        float len = clip_->length();
        time_ += dt * pitch_;
        if (time_ < len) return;
        if (loop_) {
            time_ = std::fmod(time_, len);
        } else {
            state_ = State::Stopped;
            time_ = 0.f;
        }
    }
    // Called when the device dies before the voice: the voice then skips syncing and
    // unregistering, and play() has no effect.
    void detach() {
        device_ = nullptr;
        state_ = State::Stopped;
    }

private:
    void sync() {
        if (device_) device_->sync();
    }

    SilentDevice* device_;
    std::shared_ptr<const AudioClip> clip_;
    State state_ = State::Stopped;
    float time_ = 0.f;
    float pitch_ = 1.f;
    bool loop_ = false;
};

SilentDevice::~SilentDevice() {
    for (SilentVoice* v : voices_) v->detach();
}

std::unique_ptr<AudioVoice> SilentDevice::createVoice() {
    sync();
    return std::make_unique<SilentVoice>(*this);
}

void SilentDevice::sync() {
    float now = Time::realtimeSinceStartup;
    // A clock that went back (tests reset it) restarts the reference without moving voices.
    float dt = clock_ < 0.f || now < clock_ ? 0.f : now - clock_;
    // Stored before the early return, so the first sync, with the clock still negative, only sets
    // the reference.
    clock_ = now;
    if (dt <= 0.f) return;
    for (SilentVoice* v : voices_) v->advance(dt);
}

}  // namespace eng
