/*
 * Shows the state of two lamps by rewriting texture coordinates and switching glow objects. init
 * must run before any lightUp, since it finds the renderers, sizes the coordinate lists and makes
 * the glows; it ends by handing over to the subclass's firstState. After that, lightUp changes one
 * lamp and passes on to flareUp for its glows. A lamp, mesh or template that is absent is skipped
 * and the rest still works.
 */
#include "objects/SignalLight.h"

#include "core/Func.h"
#include "core/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/LensFlare.h"
#include "engine/render/MeshRenderer.h"
#include "engine/template/Template.h"

float SignalLight::redBrightness(int base) { return base == 2 || base == 4 || base == 10 ? 0.25f : 0.5f; }
float SignalLight::greenBrightness(int base) { return base == 2 || base == 4 || base == 10 ? 0.2f : 0.3f; }

eng::GameObject* SignalLight::makeGlow(const char* path, float brightness) {
    std::string error;
    auto tpl = eng::TemplateLoader::load(path, &error);
    if (!tpl) {
        eng::logProblem("signal light: " + error);
        return nullptr;
    }
    eng::GameObject& glow = gameObject().scene().instantiate(tpl->root(), &transform());
    glow.setActive(false);
    // The glow has just been hidden, so the search has to include inactive objects.
    if (auto* f = glow.getComponentInChildren<eng::LensFlare>(true)) f->brightness = brightness;
    return &glow;
}

void SignalLight::init() {
    auto lamp = [](eng::GameObject* go, eng::Ref<eng::MeshRenderer>& renderer, std::vector<glm::vec2>& uv) {
        renderer = go ? go->getComponent<eng::MeshRenderer>() : nullptr;
        // One entry per vertex, or none without a mesh. lightUp writes only the first four, so
        // further vertices stay at (0, 0).
        uv.assign(renderer && renderer->sharedMesh() ? static_cast<size_t>(renderer->mesh().vertexCount()) : 0, glm::vec2(0.f));
    };
    lamp(upObj.get(), upObjMesh, upObjMeshUv);
    lamp(downObj.get(), downObjMesh, downObjMeshUv);
    const int base = Func::getMapIndex(GameData::bigMapIndex, GameData::smallMapIndex);
    redFlare = makeGlow(RED_FLARE, redBrightness(base));
    greenFlare = makeGlow(GREEN_FLARE, greenBrightness(base));
    redFlare2 = makeGlow(RED_FLARE, redBrightness(base));
    greenFlare2 = makeGlow(GREEN_FLARE, greenBrightness(base));
    // Comes last because the first state already uses the lists and glows made above.
    firstState();
}

void SignalLight::lightUp(int upOrDown, int lightColor) {
    const glm::vec2* corners[3][4] = {{&greenOne, &greenTwo, &greenThree, &greenFour},
                                      {&redOne, &redTwo, &redThree, &redFour},
                                      {&whiteOne, &whiteTwo, &whiteThree, &whiteFour}};
    // An unknown state leaves both the lamp and its glows as they were.
    if (lightColor < 0 || lightColor > 2) return;
    // Here every value but 0 means the lower lamp, whereas flareUp takes only 1 as the lower one,
    // so callers must keep to 0 and 1.
    auto& uv = upOrDown == 0 ? upObjMeshUv : downObjMeshUv;
    eng::MeshRenderer* r = (upOrDown == 0 ? upObjMesh : downObjMesh).get();
    // The second bound protects meshes with fewer than four vertices.
    for (size_t i = 0; i < 4 && i < uv.size(); ++i) uv[i] = *corners[lightColor][i];
    flareUp(upOrDown, lightColor);
    if (r && !uv.empty()) r->mesh().setUv(uv);
}

void SignalLight::flareUp(int isUp, int index) {
    const bool lower = isUp == 1;
    eng::GameObject* red = (lower ? redFlare2 : redFlare).get();
    eng::GameObject* green = (lower ? greenFlare2 : greenFlare).get();
    eng::GameObject* lamp = (lower ? downObj : upObj).get();
    auto show = [&](eng::GameObject* glow, bool on) {
        if (!glow) return;
        glow->setActive(on);
        // The place is taken afresh at each lighting, so the glow follows a lamp that has moved.
        // With a lift of 0.5, an upper lamp at y 4 gets its glow at 4.5.
        if (on && lamp)
            glow->transform().setPosition(lamp->transform().position() + glm::vec3(0.f, lower ? 0.f : upperGlowLift(), 0.f));
    };
    // LAMP_OFF matches neither test, so both glows go dark.
    show(red, index == LAMP_RED);
    show(green, index == LAMP_GREEN);
}
