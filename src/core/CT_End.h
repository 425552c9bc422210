// The level's finish area: the goal and stop triggers, and the decorations (finish line, arch,
// firework launchers, side pieces) dropped onto the ground once the level's colliders exist;
// the fireworks at the goal.
#pragma once
#include <array>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Template;
}
class Controler;
class EndTrigger;
class StopMotorTrigger;

class CT_End : public eng::Component {
    RF_COMPONENT(CT_End)
    RF_OPERATIONS(CT_End, RF_OP(startLanch))
public:
    static constexpr int LAUNCHER_COUNT = 8;
    static constexpr int SIDE_COUNT = 10;
    static constexpr float SIDE_X = 2.6f;           ///< either side of the track
    static constexpr float STOP_TRIGGER_Z = 4.f;    ///< the stop trigger lies this far beyond the goal
    static constexpr float RAY_HEIGHT = 10.f;       ///< ground rays start this far above the point
    static constexpr float RAY_LENGTH = 100.f;

    eng::Ref<eng::GameObject> endTransform;   ///< set by the builder
    eng::Ref<EndTrigger> endTrigger;
    eng::Ref<StopMotorTrigger> stopMotorTrigger;
    eng::Ref<Controler> controler;
    // Decoration templates; a missing one leaves its pieces out.
    std::shared_ptr<eng::Template> line;
    std::shared_ptr<eng::Template> door;
    std::shared_ptr<eng::Template> smallLanuchBase;
    std::array<std::shared_ptr<eng::Template>, SIDE_COUNT> lanuchSideBase{};
    eng::Ref<eng::GameObject> lineClone;
    eng::Ref<eng::GameObject> doorClone;
    std::array<eng::Ref<eng::GameObject>, LAUNCHER_COUNT> smallLanucher{};
    std::array<eng::Ref<eng::GameObject>, SIDE_COUNT> lanuchSide{};
    int smallLanucherIndex = 0;   ///< launchers fired so far
    glm::vec3 tmpInfo{0.f};       ///< the last ground-ray hit
    int frame = 0;                ///< physics steps since the builder announced the end; 0: no end

    // Loads the decoration templates from their resource paths; false with `error` naming the
    // first one missing (the others are still loaded).
    bool loadTemplates(std::string& error);

    void loadLanuch() { frame = 1; }
    void createTrigger(const eng::GameObject& triggerTemplate);
    void lanucherStartLanuch();
    void startLanch();
    void setRightPosition(eng::GameObject& object);
    void reset();

    void lateFixedUpdate() override;

private:
    void buildDecorations();
    // The ground under a point, or the world origin when the ray meets nothing.
    glm::vec3 groundPoint(const glm::vec3& point);
    eng::GameObject* place(const std::shared_ptr<eng::Template>& tmpl, const glm::vec3& position);
    // Fires the next two launchers with their sound.
    void firePair();
};
