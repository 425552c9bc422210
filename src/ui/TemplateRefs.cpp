/*
 * Resolves the clips and pictures that a template's JSON names by path. clip and texture pass
 * their loader to the shared resource helper, which reads the field, loads the path and reports
 * faults to the context under the field's name. screenClips builds on clip to fill a screen's four
 * clips.
 */
#include "ui/TemplateRefs.h"

#include "ui/BaseUILogic.h"

namespace {
// A resource the field names by path, loaded by `load`; null with an error when it is required
// and missing, or when it does not load.
template <class Load>
auto resource(eng::TemplateContext& ctx, const nlohmann::json& j, const char* field, bool required, const char* what,
              Load load) -> decltype(load(std::string_view{}, nullptr)) {
    const std::string path = ctx.getString(j, field, "");
    // An absent field ends here: an error when it is required, otherwise a quiet null.
    if (path.empty()) {
        if (required) ctx.error(field, std::string("names no ") + what);
        return nullptr;
    }
    std::string error;
    auto r = load(path, &error);
    // A path that was given but does not load is an error even for an optional field.
    if (!r) ctx.error(field, error);
    return r;
}
}  // namespace

std::shared_ptr<eng::AnimationClip> TemplateRefs::clip(eng::TemplateContext& ctx, const nlohmann::json& j,
                                                       const char* field, bool required) {
    return resource(ctx, j, field, required, "clip",
                    [](std::string_view p, std::string* e) { return eng::AnimationClip::load(p, e); });
}

std::shared_ptr<eng::Texture> TemplateRefs::texture(eng::TemplateContext& ctx, const nlohmann::json& j,
                                                    const char* field, bool required) {
    return resource(ctx, j, field, required, "picture",
                    [](std::string_view p, std::string* e) { return eng::Texture::load(p, e); });
}

// All four are required by default; each missing one reports its own error and the rest are still
// read.
void TemplateRefs::screenClips(eng::TemplateContext& ctx, const nlohmann::json& j, BaseUILogic& screen) {
    screen.cubePress = clip(ctx, j, "cubePress");
    screen.cubeUnpress = clip(ctx, j, "cubeUnpress");
    screen.pausePress = clip(ctx, j, "pausePress");
    screen.pauseUnpress = clip(ctx, j, "pauseUnpress");
}
