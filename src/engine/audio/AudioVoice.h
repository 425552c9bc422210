// One playing channel of an audio device: what an AudioSource drives. Created by
// AudioDevice::createVoice; a voice that outlives its device goes quiet and reads as stopped.
#pragma once
#include <memory>

#include <glm/glm.hpp>

namespace eng {

class AudioClip;

class AudioVoice {
public:
    enum class State { Stopped, Playing, Paused };

    virtual ~AudioVoice() = default;

    // Replacing the clip stops the voice.
    virtual void setClip(std::shared_ptr<const AudioClip> clip) = 0;
    virtual void setVolume(float volume) = 0;   ///< linear gain, 0..1
    virtual void setPitch(float pitch) = 0;     ///< playback rate; 0 or below holds the voice still
    virtual void setLoop(bool loop) = 0;
    // Flat voices ignore positions; spatial ones fade with distance from the listener.
    virtual void setSpatial(bool spatial, float minDistance, float maxDistance) = 0;
    virtual void setPosition(const glm::vec3& worldPosition) = 0;

    virtual void play() = 0;    ///< from the current time (resumes a paused voice)
    virtual void pause() = 0;
    virtual void stop() = 0;    ///< and rewind to 0
    virtual State state() = 0;
    virtual float time() = 0;   ///< seconds into the clip
    virtual void setTime(float seconds) = 0;
};

}  // namespace eng
