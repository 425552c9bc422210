// The two-lamp signal of the start gantry and of every checkpoint: an upper ("shang") and a
// lower ("xia") lamp whose first four texture coordinates pick one of three regions of the
// lamp texture, each with a red and a green glow beside it.
#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class MeshRenderer;
}

class SignalLight : public eng::Component {
public:
    static constexpr const char* UP = "shang";
    static constexpr const char* DOWN = "xia";
    static constexpr const char* RED_FLARE = "Scene/Particle/RedFlare";
    static constexpr const char* GREEN_FLARE = "Scene/Particle/GreenFlare";
    enum LampState { LAMP_RED = 0, LAMP_GREEN = 1, LAMP_OFF = 2 };

    eng::Ref<eng::GameObject> upObj, downObj;
    eng::Ref<eng::MeshRenderer> upObjMesh, downObjMesh;
    std::vector<glm::vec2> upObjMeshUv, downObjMeshUv;
    glm::vec2 greenOne{0.016f, 0.872f}, greenTwo{0.439f, 0.872f}, greenThree{0.439f, 0.462f}, greenFour{0.016f, 0.462f};
    glm::vec2 redOne{0.016f, 0.462f}, redTwo{0.439f, 0.462f}, redThree{0.439f, 0.0066f}, redFour{0.016f, 0.0066f};
    glm::vec2 whiteOne{0.617f, 0.572f}, whiteTwo{0.987f, 0.572f}, whiteThree{0.987f, 0.174f}, whiteFour{0.617f, 0.174f};
    eng::Ref<eng::GameObject> redFlare, greenFlare, redFlare2, greenFlare2;

    // Glow brightness of a terrain base: dimmer on the dark bases.
    static float redBrightness(int terrainBase);
    static float greenBrightness(int terrainBase);

    // Meshes, texture coordinates and glows; then the signal's first state.
    void init();
    // One lamp (0 upper, 1 lower) to a state (LampState).
    void lightUp(int upOrDown, int lightColor);
    // The glows of one lamp (isUp 1: the lower lamp) for a state.
    void flareUp(int isUp, int index);

protected:
    SignalLight() = default;
    virtual void firstState() = 0;
    // How far above the upper lamp its lit glow sits.
    virtual float upperGlowLift() const { return 0.f; }

private:
    eng::GameObject* makeGlow(const char* path, float brightness);
};
