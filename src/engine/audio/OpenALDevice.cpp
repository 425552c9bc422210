/*
 * Plays clips through OpenAL, either on the system output or into memory through a loopback
 * device. Impl holds the context, one uploaded buffer per clip and a list of the live voices; each
 * voice points back to Impl and owns one AL source. Either side may go first: a voice takes itself
 * off the list when destroyed, and a closing device releases the voices still listed. AL calls act
 * on the current context, so the methods bind theirs first.
 */
#include <cstdlib>
#include <fstream>
#include <string>
#include "engine/audio/OpenALDevice.h"

#include <algorithm>
#include <map>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/audio/AudioClip.h"

namespace eng {

class OpenALVoice;

struct OpenALDevice::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    int frequency = 0;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    struct Buffer {
        // Weak, so the cache does not keep a clip alive; the voices using it do.
        std::weak_ptr<const AudioClip> clip;
        ALuint id = 0;
    };
    std::map<const AudioClip*, Buffer> buffers;
    // Not owned; voices add and remove themselves.
    std::vector<OpenALVoice*> voices;

    // Every AL call goes to the current context; keep ours current while we talk to it.
    void bind() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }
    // Deletes the buffers of clips that no longer exist. A buffer still attached to a source
    // cannot be deleted, so voices detach theirs before letting go of the clip.
    void purgeBuffers() {
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.id);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
    }
    ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip) {
        // The map is keyed by address, and a new clip may reuse that of a dead one. Purging first
        // keeps it from getting the old sound.
        purgeBuffers();
        auto it = buffers.find(clip.get());
        if (it != buffers.end()) return it->second.id;
        ALuint id = 0;
        alGenBuffers(1, &id);
        // data() may read and decode the file again, so this happens only when no buffer is
        // cached. OpenAL copies the samples, so the vector can go afterwards.
        const std::vector<int16_t> d = clip->data();
        // The size is in bytes: 1000 stereo frames are 2000 samples, or 4000 bytes.
        alBufferData(id, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, d.data(),
                     static_cast<ALsizei>(d.size() * sizeof(int16_t)), clip->frequency());
        buffers[clip.get()] = Buffer{clip, id};
        return id;
    }
};

namespace {
// Engine space is left-handed (+z forward); OpenAL's is right-handed (-z forward).
glm::vec3 toAl(const glm::vec3& v) { return {v.x, v.y, -v.z}; }

// Reading the error also clears it, and the device must still be open.
std::string alcErrorText(ALCdevice* d) {
    ALCenum e = alcGetError(d);
    const ALCchar* s = alcGetString(d, e);
    return s ? s : "unknown error";
}
}  // namespace

class OpenALVoice : public AudioVoice {
public:
    explicit OpenALVoice(OpenALDevice::Impl& d) : dev_(&d) {
        d.bind();
        alGenSources(1, &source_);
        // Relative to the listener, at the default position of zero and without rolloff, the voice
        // is flat until setSpatial() says otherwise.
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source_, AL_ROLLOFF_FACTOR, 0.f);
        d.voices.push_back(this);
    }
    ~OpenALVoice() override { release(); }

    void setClip(std::shared_ptr<const AudioClip> clip) override {
        if (!bind()) return;
        alSourceStop(source_);
        // Detached before the old clip is dropped, so that the purge in bufferFor() can delete its
        // buffer.
        alSourcei(source_, AL_BUFFER, 0);
        clip_ = std::move(clip);
        pendingOffset_ = 0.f;
        if (clip_) alSourcei(source_, AL_BUFFER, static_cast<ALint>(dev_->bufferFor(clip_)));
    }
    void setVolume(float volume) override {
        if (bind()) alSourcef(source_, AL_GAIN, std::max(volume, 0.f));
    }
    void setPitch(float pitch) override {
        // AL_PITCH must be positive; a tiny rate keeps the voice where it is.
        if (bind()) alSourcef(source_, AL_PITCH, std::max(pitch, 1e-4f));
    }
    void setLoop(bool loop) override {
        if (bind()) alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    void setSpatial(bool spatial, float minDistance, float maxDistance) override {
        if (!bind()) return;
        alSourcei(source_, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
        // Rolloff 1 turns the distance fade on. Under OpenAL's default model, with minDistance 1,
        // a source 4 units away plays at 1/4 gain; past maxDistance it fades no further.
        alSourcef(source_, AL_ROLLOFF_FACTOR, spatial ? 1.f : 0.f);
        alSourcef(source_, AL_REFERENCE_DISTANCE, std::max(minDistance, 1e-3f));
        alSourcef(source_, AL_MAX_DISTANCE, std::max(maxDistance, minDistance));
        // A flat voice is relative to the listener, so a leftover world position would act as an
        // offset from the ears.
        if (!spatial) alSource3f(source_, AL_POSITION, 0.f, 0.f, 0.f);
        spatial_ = spatial;
    }
    void setPosition(const glm::vec3& p) override {
        if (!spatial_ || !bind()) return;
        glm::vec3 a = toAl(p);
        alSource3f(source_, AL_POSITION, a.x, a.y, a.z);
    }

    void play() override {
        if (!bind() || !clip_) return;
        ALint s = alState();
        if (s == AL_STOPPED) alSourceRewind(source_);   // back to AL_INITIAL so an offset applies
        // A paused source has its own position and resumes there. Otherwise a stored start time
        // applies once: after setTime(2.5) on a stopped voice, play() begins at 2.5 s and clears
        // it, so the next start is from 0.
        if (s != AL_PAUSED && pendingOffset_ > 0.f) alSourcef(source_, AL_SEC_OFFSET, pendingOffset_);
        pendingOffset_ = 0.f;
        alSourcePlay(source_);
    }
    void pause() override {
        // Pausing has an effect only while playing, so a stopped voice does not become paused.
        if (bind() && alState() == AL_PLAYING) alSourcePause(source_);
    }
    void stop() override {
        if (!bind()) return;
        alSourceRewind(source_);
        pendingOffset_ = 0.f;
    }
    State state() override {
        if (!bind()) return State::Stopped;
        ALint s = alState();
        // A voice not yet started and one that ran to its end both count as Stopped.
        return s == AL_PLAYING ? State::Playing : s == AL_PAUSED ? State::Paused : State::Stopped;
    }
    float time() override {
        if (!bind()) return 0.f;
        ALint s = alState();
        // Without a running or paused source, the answer is the time the next play() will start
        // from.
        if (s != AL_PLAYING && s != AL_PAUSED) return pendingOffset_;
        ALfloat t = 0.f;
        alGetSourcef(source_, AL_SEC_OFFSET, &t);
        return t;
    }
    void setTime(float seconds) override {
        if (!bind() || !clip_) return;
        // The limit comes from the clip, which is why a voice without one returns above.
        seconds = std::clamp(seconds, 0.f, clip_->length());
        ALint s = alState();
        // A playing or paused source jumps at once; otherwise the time waits for play().
        if (s == AL_PLAYING || s == AL_PAUSED)
            alSourcef(source_, AL_SEC_OFFSET, seconds);
        else
            pendingOffset_ = seconds;
    }

    // The device is going away: free the source and go quiet.
    void release() {
        // Called by the destructor and by a closing device, whichever comes first; the null dev_
        // makes a second call do nothing.
        if (!dev_) return;
        dev_->bind();
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
        // The device destructor loops until this list is empty, so each release must remove its
        // entry.
        std::erase(dev_->voices, this);
        dev_ = nullptr;
        clip_.reset();
    }

private:
    // False once the device is gone, which makes the voice's methods do nothing or report a
    // stopped voice at 0.
    bool bind() {
        if (!dev_) return false;
        dev_->bind();
        return true;
    }
    ALint alState() const {
        // If the query fails, the voice reads as stopped.
        ALint s = AL_INITIAL;
        alGetSourcei(source_, AL_SOURCE_STATE, &s);
        return s;
    }

    OpenALDevice::Impl* dev_;
    ALuint source_ = 0;
    std::shared_ptr<const AudioClip> clip_;
    float pendingOffset_ = 0.f;
    bool spatial_ = false;
};

OpenALDevice::OpenALDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The order matters: voices let go of their buffers, then the buffers are deleted while the
// context is current. The context must be made non-current before it is destroyed, and the device
// can close only after its context is gone.
OpenALDevice::~OpenALDevice() {
    while (!impl_->voices.empty()) impl_->voices.back()->release();
    impl_->bind();
    for (auto& [clip, b] : impl_->buffers) alDeleteBuffers(1, &b.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(impl_->context);
    alcCloseDevice(impl_->device);
}

std::unique_ptr<OpenALDevice> OpenALDevice::openDefault(std::string* error) {
    // OpenAL Soft prints its own errors when there is no card; the game reports that itself.
    // A level the player set in the environment stays.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // With no sound card at all, ALSA's own library prints a page of errors when probed.
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    // A missing or empty list counts as no card. "-alsa," tells OpenAL Soft to skip ALSA and still
    // try its other backends, and the final 0 keeps a value already set in the environment.
    if (!cards || !std::getline(cards, first) || first.find("no soundcards") != std::string::npos)
        setenv("ALSOFT_DRIVERS", "-alsa,", 0);
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (!dev) {
        if (error) *error = "no audio output device could be opened";
        return nullptr;
    }
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx) {
        // The error text is fetched before the device is closed.
        if (error) *error = "audio device opened but no OpenAL context: " + alcErrorText(dev);
        alcCloseDevice(dev);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->device = dev;
    impl->context = ctx;
    ALCint freq = 0;
    // Asks for the rate the device really runs at, as none was requested.
    alcGetIntegerv(dev, ALC_FREQUENCY, 1, &freq);
    impl->frequency = freq;
    alcMakeContextCurrent(ctx);
    return std::unique_ptr<OpenALDevice>(new OpenALDevice(std::move(impl)));
}

// Opens a device without any output: the mix advances only when render() asks for frames.
std::unique_ptr<OpenALDevice> OpenALDevice::openLoopback(int frequency, std::string* error) {
    auto fail = [&](std::string msg) -> std::unique_ptr<OpenALDevice> {
        if (error) *error = std::move(msg);
        return nullptr;
    };
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return fail("OpenAL has no ALC_SOFT_loopback extension");
    // Extension functions are looked up at run time, and either may be missing.
    auto openLb = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLb || !render) return fail("OpenAL loopback functions are missing");
    ALCdevice* dev = openLb(nullptr);
    if (!dev) return fail("OpenAL loopback device could not be opened");
    // Pairs of name and value, ended by the 0 pushed below. Stereo float here fixes the layout
    // that render() writes.
    std::vector<ALCint> attrs = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, frequency};
    if (alcIsExtensionPresent(dev, "ALC_SOFT_HRTF")) {
        attrs.push_back(ALC_HRTF_SOFT);   // plain panning: the mix must not depend on HRTF data files
        attrs.push_back(ALC_FALSE);
    }
    attrs.push_back(0);
    ALCcontext* ctx = alcCreateContext(dev, attrs.data());
    if (!ctx) {
        std::string msg = "OpenAL loopback context (stereo float at " + std::to_string(frequency) +
                          " Hz) could not be created: " + alcErrorText(dev);
        alcCloseDevice(dev);
        return fail(msg);
    }
    auto impl = std::make_unique<Impl>();
    impl->device = dev;
    impl->context = ctx;
    impl->loopback = true;
    impl->frequency = frequency;
    impl->renderSamples = render;
    alcMakeContextCurrent(ctx);
    return std::unique_ptr<OpenALDevice>(new OpenALDevice(std::move(impl)));
}

// The caller provides two floats per frame, so 512 frames need room for 1024. On a normal device,
// or with no frames to make, the buffer is left untouched.
void OpenALDevice::render(float* out, int frames) {
    if (!impl_->loopback || frames <= 0) return;
    impl_->bind();
    impl_->renderSamples(impl_->device, out, frames);
}

bool OpenALDevice::isLoopback() const { return impl_->loopback; }
int OpenALDevice::frequency() const { return impl_->frequency; }

// The voice keeps a pointer to Impl, not to this object.
std::unique_ptr<AudioVoice> OpenALDevice::createVoice() { return std::make_unique<OpenALVoice>(*impl_); }

std::string OpenALDevice::description() const {
    if (impl_->loopback) return "OpenAL loopback at " + std::to_string(impl_->frequency) + " Hz";
    const ALCchar* name = alcGetString(impl_->device, ALC_DEVICE_SPECIFIER);
    return std::string("OpenAL device \"") + (name ? name : "?") + "\" at " + std::to_string(impl_->frequency) + " Hz";
}

void OpenALDevice::setListener(const glm::vec3& position, const glm::quat& rotation) {
    impl_->bind();
    glm::vec3 p = toAl(position);
    // Forward and up are rotated in engine space and then mirrored. With no rotation, forward
    // (0,0,1) becomes (0,0,-1), OpenAL's own default.
    glm::vec3 at = toAl(rotation * glm::vec3(0, 0, 1));
    glm::vec3 up = toAl(rotation * glm::vec3(0, 1, 0));
    // OpenAL expects the forward vector first, then up.
    ALfloat orient[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListenerfv(AL_ORIENTATION, orient);
}

void OpenALDevice::applyMasterVolume(float volume) {
    impl_->bind();
    // Listener gain scales the whole mix, so the voices keep their own volumes.
    alListenerf(AL_GAIN, volume);
}

}  // namespace eng
