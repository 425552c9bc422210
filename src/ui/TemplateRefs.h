// Helpers for the template factories of screens: fields that name an object of the template by
// its path and want that object, or a component on it, and fields that name clips and pictures
// by resource path. Every fault is reported through the template context, naming the field.
#pragma once
#include <memory>
#include <initializer_list>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/template/Template.h"

class BaseUILogic;

class TemplateRefs {
public:
    // `out` = the object at the path the field names; nothing when the field is absent, an
    // error when it is required.
    static void object(eng::TemplateContext& ctx, const nlohmann::json& j, const char* field,
                       eng::Ref<eng::GameObject>& out, bool required = true) {
        const std::string path = ctx.getString(j, field, "");
        if (path.empty()) {
            if (required) ctx.error(field, "names no object");
            return;
        }
        ctx.deferRef(field, path, [&out](eng::GameObject* go) { out = go; });
    }

    // `out` = the component of type C on the object at the path the field names.
    template <class C>
    static void component(eng::TemplateContext& ctx, const nlohmann::json& j, const char* field, eng::Ref<C>& out,
                          const char* typeName, bool required = true) {
        const std::string path = ctx.getString(j, field, "");
        if (path.empty()) {
            if (required) ctx.error(field, "names no object");
            return;
        }
        ctx.deferRef(field, path, [&out, &ctx, field, typeName](eng::GameObject* go) {
            if (!go) return;
            C* c = go->getComponent<C>();
            if (!c) ctx.error(field, std::string("the object has no ") + typeName);
            out = c;
        });
    }

    // The clip or picture a field names by resource path; null (with an error when required and
    // absent, or when it does not load).
    static std::shared_ptr<eng::AnimationClip> clip(eng::TemplateContext& ctx, const nlohmann::json& j,
                                                    const char* field, bool required = true);
    static std::shared_ptr<eng::Texture> texture(eng::TemplateContext& ctx, const nlohmann::json& j,
                                                 const char* field, bool required = true);

    // A field holding a list of `n` object paths or picture paths; `each` gets every entry as a
    // one-field object of the same name.
    template <class Each>
    static bool list(eng::TemplateContext& ctx, const nlohmann::json& j, const char* field, size_t n, Each each) {
        auto it = j.find(field);
        if (it == j.end() || !it->is_array() || it->size() != n) {
            ctx.error(field, "expected a list of " + std::to_string(n));
            return false;
        }
        for (size_t i = 0; i < n; ++i) each(i, nlohmann::json{{field, (*it)[i]}});
        return true;
    }

    // Several fields naming components of one type.
    template <class C>
    static void components(eng::TemplateContext& ctx, const nlohmann::json& j,
                           std::initializer_list<std::pair<const char*, eng::Ref<C>*>> fields, const char* typeName) {
        for (auto [field, ref] : fields) component(ctx, j, field, *ref, typeName);
    }

    // The four press and release clips every screen carries ("cubePress", "cubeUnpress",
    // "pausePress", "pauseUnpress").
    static void screenClips(eng::TemplateContext& ctx, const nlohmann::json& j, BaseUILogic& screen);
};
