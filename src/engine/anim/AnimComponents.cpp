/*
 * Turns an "Animation" template entry into a configured player on the object, once
 * registerAnimComponents() has entered the builder under that type name. The entry is read into a
 * player that is not attached yet, and faults are reported through the context by field. The
 * player is attached only if every part was good.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animation.h"
#include "engine/template/Template.h"

namespace eng {

namespace {
bool buildAnimation(GameObject& go, const nlohmann::json& j, TemplateContext& ctx) {
    auto anim = std::make_unique<Animation>();
    auto loadClip = [&](const char* field, const std::string& path) -> std::shared_ptr<AnimationClip> {
        std::string error;
        auto c = AnimationClip::load(path, &error);
        if (!c) ctx.error(field, error);
        return c;
    };
    bool ok = true;
    if (auto it = j.find("clips"); it != j.end()) {
        if (!it->is_array()) {
            ctx.error("clips", "expected a list of clip resource paths");
            return false;
        }
        // A bad entry marks the build as failed but the loop goes on, so one run reports every
        // faulty clip of the list.
        for (const auto& p : *it) {
            if (!p.is_string()) {
                ctx.error("clips", "expected a clip resource path, not " + p.dump());
                ok = false;
            } else if (auto c = loadClip("clips", p.get<std::string>())) {
                anim->addClip(c);
            } else {
                ok = false;
            }
        }
    }
    std::string def = ctx.getString(j, "clip", "");
    if (!def.empty()) {
        // States are looked up by clip name, not path: if the list already installed one named
        // like the default clip, that state stays and no second one is added.
        anim->clip = loadClip("clip", def);
        if (!anim->clip) ok = false;
        else if (!anim->state(anim->clip->name())) anim->addClip(anim->clip);
    }
    anim->playAutomatically = ctx.getBool(j, "playAutomatically", true);
    std::string mode = ctx.getString(j, "updateMode", "game");
    if (mode == "unscaled") anim->setUpdateMode(AnimationUpdateMode::UnscaledTime);
    else if (mode == "manual") anim->setUpdateMode(AnimationUpdateMode::Manual);
    else if (mode == "animatePhysics") anim->setUpdateMode(AnimationUpdateMode::AnimatePhysics);
    else if (mode != "game") {
        ctx.error("updateMode",
                  "must be \"game\", \"unscaled\", \"manual\" or \"animatePhysics\", not \"" + mode + "\"");
        ok = false;
    }
    if (!ok) return false;
    go.attach(std::move(anim));
    return true;
}
}  // namespace

void registerAnimComponents() { ComponentRegistry::add("Animation", buildAnimation); }

}  // namespace eng
