/*
 * Gives the template system a factory for each interface component, keyed by the type name that
 * layouts use. A factory receives the object being built, its JSON and the context, adds the
 * component and copies the fields over; it returns false when it refuses the entry. References to
 * other objects go through TemplateRefs, which gives the context a callback that fills the member.
 */
#include "ui/UiComponents.h"

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/template/Template.h"
#include "ui/AccountUnit.h"
#include "ui/EventAnimation.h"
#include "ui/GUIQuadMesh.h"
#include "ui/GUI_Pos.h"
#include "ui/GUI_Scale.h"
#include "ui/GUI_Scale_Group.h"
#include "ui/GUI_Scale_Middle.h"
#include "ui/GUI_Scale_Same.h"
#include "ui/PauseButtonAnimation.h"
#include "ui/PlayGameUIPosition.h"
#include "ui/StarAdd.h"
#include "ui/TemplateRefs.h"

namespace {

using nlohmann::json;

// A resizer acts on the element already on its object, so the element comes first.
template <class Resizer>
eng::ComponentFactory resizer(bool textToo) {
    // textToo is captured by value because the returned factory outlives this call; the resizer
    // type is fixed by the template argument.
    return [textToo](eng::GameObject& go, const json&, eng::TemplateContext& ctx) {
        // GUI_Scale and GUI_Scale_Middle accept either element. GUI_Scale_Same is registered with
        // textToo false, so a GUIText alone does not satisfy it.
        const bool hasElement = go.getComponent<eng::GUITexture>() || (textToo && go.getComponent<eng::GUIText>());
        if (!hasElement) {
            ctx.error("type", textToo ? "a resizer follows the element's GUITexture or GUIText"
                                      : "a square resizer follows the element's GUITexture");
            return false;
        }
        go.addComponent<Resizer>();
        return true;
    };
}

bool makeQuadMesh(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    auto& mesh = go.addComponent<GUIQuadMesh>();
    // The component's own colour is the default, so a layout without "color" leaves it unchanged.
    mesh.setColor(ctx.getVec4(j, "color", mesh.color()));
    const glm::vec4 inset = ctx.getVec4(j, "pixelInset", glm::vec4(0.f));
    mesh.setPixelInset({inset.x, inset.y, inset.z, inset.w});
    mesh.setTexture(TemplateRefs::texture(ctx, j, "texture"));
    // The picture is required: without one the factory fails, and texture has already reported why
    // under the field's name.
    return mesh.texture() != nullptr;
}

bool makePlayGameUIPosition(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    auto& layout = go.addComponent<PlayGameUIPosition>();
    // Each call may leave a callback holding a reference to a member of this component, so the
    // component must stay at its address until the callbacks have run. A field that names nothing
    // is reported, but the factory still returns true.
    TemplateRefs::component(ctx, j, "pitchUp", layout.pitchUp, "GUITexture");
    TemplateRefs::component(ctx, j, "pitchDown", layout.pitchDown, "GUITexture");
    TemplateRefs::component(ctx, j, "acc", layout.acc, "GUITexture");
    TemplateRefs::component(ctx, j, "brake", layout.brake, "GUITexture");
    TemplateRefs::component(ctx, j, "raise", layout.raise, "GUITexture");
    return true;
}

bool makePauseButtonAnimation(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    // Tested before anything is added, so a refused entry leaves no driver on the object.
    if (!go.getComponent<eng::Animation>()) {
        ctx.error("type", "a real-time clip driver follows the element's Animation");
        return false;
    }
    go.addComponent<PauseButtonAnimation>().isLoop = ctx.getBool(j, "isLoop", false);
    return true;
}

bool makeAccountUnit(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    auto& row = go.addComponent<AccountUnit>();
    TemplateRefs::component(ctx, j, "sign", row.sign, "GUITexture");
    TemplateRefs::component(ctx, j, "text", row.text, "GUIText");
    TemplateRefs::component(ctx, j, "destribe", row.destribe, "GUIText");
    return true;
}

bool makeStarAdd(eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
    auto& step = go.addComponent<StarAdd>();
    // The star and light are wanted as whole objects because StarAdd switches them on and looks up
    // their animation players itself; the burst is wanted as its particle component.
    TemplateRefs::object(ctx, j, "star", step.star);
    TemplateRefs::object(ctx, j, "starLight", step.starLight);
    TemplateRefs::component(ctx, j, "starParticle", step.starParticle, "ParticleSystem");
    return true;
}

}  // namespace

void registerUiComponents() {
    eng::ComponentRegistry::add("GUI_Scale", resizer<GUI_Scale>(true));
    eng::ComponentRegistry::add("GUI_Scale_Middle", resizer<GUI_Scale_Middle>(true));
    eng::ComponentRegistry::add("GUI_Scale_Same", resizer<GUI_Scale_Same>(false));
    eng::ComponentRegistry::add("GUI_Scale_Group", [](eng::GameObject& go, const json& j, eng::TemplateContext& ctx) {
        auto& group = go.addComponent<GUI_Scale_Group>();
        group.pivot = ctx.getVec2(j, "pivot", glm::vec2(0.5f));
        const auto keep = j.find("keep");
        // "keep" is optional: without it the group is accepted with only its pivot, which defaults
        // to the middle (0.5, 0.5).
        if (keep == j.end()) return true;
        if (!keep->is_array()) {
            ctx.error("keep", "expected a list of member names");
            return false;
        }
        // Names are stored as they are checked, so ["a", 3] stores "a", then reports the error and
        // fails the factory with the group already on the object.
        for (const json& name : *keep) {
            if (!name.is_string()) {
                ctx.error("keep", "expected a list of member names");
                return false;
            }
            group.keep.push_back(name.get<std::string>());
        }
        return true;
    });
    eng::ComponentRegistry::add("GUI_Pos", [](eng::GameObject& go, const json&, eng::TemplateContext&) {
        go.addComponent<GUI_Pos>();
        return true;
    });
    eng::ComponentRegistry::add("GUIQuadMesh", makeQuadMesh);
    eng::ComponentRegistry::add("PlayGameUIPosition", makePlayGameUIPosition);
    eng::ComponentRegistry::add("PauseButtonAnimation", makePauseButtonAnimation);
    eng::ComponentRegistry::add("EventAnimation", [](eng::GameObject& go, const json&, eng::TemplateContext&) {
        go.addComponent<EventAnimation>();
        return true;
    });
    eng::ComponentRegistry::add("AccountUnit", makeAccountUnit);
    eng::ComponentRegistry::add("StarAdd", makeStarAdd);
}
