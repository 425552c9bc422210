// A sound channel on a game object: one clip with volume, pitch and loop, played through the
// current AudioDevice. Flat (no distance fade) unless made spatial. Stops when its object or the
// component is disabled; with playOnAwake it starts whenever it becomes enabled.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSource : public Component {
    RF_COMPONENT(AudioSource)
public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);   // settings only; the copy gets its own voice
    ~AudioSource() override = default;

    bool playOnAwake = true;

    // Replacing (or clearing) the clip stops the source.
    void setClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    float volume() const { return volume_; }
    void setVolume(float v);    ///< clamped to 0..1
    float pitch() const { return pitch_; }
    void setPitch(float p);
    bool loop() const { return loop_; }
    void setLoop(bool l);
    bool spatial() const { return spatial_; }
    float minDistance() const { return minDistance_; }
    float maxDistance() const { return maxDistance_; }
    void setSpatial(bool spatial, float minDistance = 1.f, float maxDistance = 500.f);

    void play();      ///< from the start; a paused source resumes
    void stop();      ///< and rewind
    void pause();
    void unPause();   ///< resumes only a paused source
    bool isPlaying() const;
    float time() const;          ///< seconds into the clip
    void setTime(float seconds);

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    // The voice on the current device, made (and given this source's settings) on first need
    // or after the current device changed.
    AudioVoice& voice() const;

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.f;
    float pitch_ = 1.f;
    bool loop_ = false;
    bool spatial_ = false;
    float minDistance_ = 1.f;
    float maxDistance_ = 500.f;
    mutable std::unique_ptr<AudioVoice> voice_;
    mutable uint64_t deviceSerial_ = 0;
};

}  // namespace eng
