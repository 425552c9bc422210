/*
 * Holds the settings of a sound and drives a device voice that is made only when needed. Setters
 * store the value and forward it only if a voice exists; voice() gives a new voice all stored
 * settings at once. Calls reach the voice through voice(), which notices a changed device and
 * replaces the voice, so playback does not carry over.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Transform.h"

namespace eng {

// voice_ and deviceSerial_ are left at their defaults, so the copy starts silent even if the
// original is playing.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      playOnAwake(o.playOnAwake),
      clip_(o.clip_),
      volume_(o.volume_),
      pitch_(o.pitch_),
      loop_(o.loop_),
      spatial_(o.spatial_),
      minDistance_(o.minDistance_),
      maxDistance_(o.maxDistance_) {}

AudioVoice& AudioSource::voice() const {
    AudioDevice& dev = AudioDevice::current();
    // Compares serials rather than addresses, since a new device may sit where a closed one was.
    if (!voice_ || deviceSerial_ != dev.serial()) {
        voice_ = dev.createVoice();
        deviceSerial_ = dev.serial();
        voice_->setClip(clip_);
        voice_->setVolume(volume_);
        voice_->setPitch(pitch_);
        voice_->setLoop(loop_);
        voice_->setSpatial(spatial_, minDistance_, maxDistance_);
    }
    return *voice_;
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    clip_ = std::move(clip);
    if (voice_) voice().setClip(clip_);
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.f, 1.f);
    if (voice_) voice().setVolume(volume_);
}

void AudioSource::setPitch(float p) {
    pitch_ = p;
    if (voice_) voice().setPitch(pitch_);
}

void AudioSource::setLoop(bool l) {
    loop_ = l;
    if (voice_) voice().setLoop(loop_);
}

void AudioSource::setSpatial(bool spatial, float minDistance, float maxDistance) {
    spatial_ = spatial;
    minDistance_ = minDistance;
    maxDistance_ = maxDistance;
    if (voice_) voice().setSpatial(spatial_, minDistance_, maxDistance_);
}

void AudioSource::play() {
    if (!clip_) return;
    AudioVoice& v = voice();
    // Stopping rewinds, so a playing source restarts. A stopped one is left alone to keep a start
    // time given to setTime().
    if (v.state() == AudioVoice::State::Playing) v.stop();
    // Placed before starting, so the sound does not begin at an old position.
    if (spatial_) v.setPosition(transform().position());
    v.play();
}

void AudioSource::stop() {
    if (voice_) voice().stop();
}

void AudioSource::pause() {
    if (voice_) voice().pause();
}

void AudioSource::unPause() {
    // Without the state check this would also start a stopped source.
    if (voice_ && voice().state() == AudioVoice::State::Paused) voice().play();
}

bool AudioSource::isPlaying() const { return voice_ && voice().state() == AudioVoice::State::Playing; }

float AudioSource::time() const { return voice_ ? voice().time() : 0.f; }

// Makes a voice if there is none, because the voice holds the start time until play().
void AudioSource::setTime(float seconds) {
    if (clip_) voice().setTime(seconds);
}

void AudioSource::onEnable() {
    if (playOnAwake && clip_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::lateUpdate() {
    if (spatial_ && voice_) voice().setPosition(transform().position());
}

void AudioSource::onDestroy() { voice_.reset(); }

}  // namespace eng
