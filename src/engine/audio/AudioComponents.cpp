/*
 * Lets templates create audio components by registering one factory for each type name. The
 * AudioSource factory loads the clip, fills in the settings and only then attaches the component.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/template/Template.h"

namespace eng {

namespace {
// A missing or empty "clip" is allowed and gives a source without a sound. A path that fails to
// load is reported under "clip", and nothing is attached.
bool buildSource(GameObject& go, const nlohmann::json& j, TemplateContext& ctx) {
    std::shared_ptr<const AudioClip> clip;
    std::string path = ctx.getString(j, "clip", "");
    if (!path.empty()) {
        std::string error;
        clip = AudioClip::load(path, &error);
        if (!clip) {
            ctx.error("clip", error);
            return false;
        }
    }
    // Settings first: the component may become enabled (and play on awake) as soon as it is attached.
    auto s = std::make_unique<AudioSource>();
    // The source has no voice yet, so these setters only store values for the voice made later.
    s->setClip(clip);
    s->setVolume(ctx.getFloat(j, "volume", 1.f));
    s->setPitch(ctx.getFloat(j, "pitch", 1.f));
    s->setLoop(ctx.getBool(j, "loop", false));
    s->playOnAwake = ctx.getBool(j, "playOnAwake", true);
    s->setSpatial(ctx.getBool(j, "spatial", false), ctx.getFloat(j, "minDistance", 1.f),
                  ctx.getFloat(j, "maxDistance", 500.f));
    go.attach(std::move(s));
    return true;
}
}  // namespace

void registerAudioComponents() {
    ComponentRegistry::add("AudioSource", buildSource);
    ComponentRegistry::add("AudioListener", [](GameObject& go, const nlohmann::json&, TemplateContext&) {
        go.addComponent<AudioListener>();
        return true;
    });
}

}  // namespace eng
