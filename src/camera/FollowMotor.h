// The chase camera, on the race camera: follows the motorcycle from the +x side at `distance`,
// raised by `height`, turned ahead by the lead of the motorcycle over the eased track position
// and widening its field of view with that lead and with nitro. Reacts to the crash (pulls in,
// then far out), to the goal (swings round to a three-quarter front view) and to nitro (its
// FlameShake jitters it). Runs after all per-frame work.
//
// The rig: parent4 > parent3 > parent1 > parent2 > the camera. parent3 is what the follow moves;
// parent1 plays "static" after the goal, parent2 "dieShake" at a crash.
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "camera/FlameShake.h"
#include "engine/core/Component.h"

class CT_Motor;
class CT_Biker;
class Controler;
namespace eng {
class Camera;
class Scene;
}

class FollowMotor : public eng::Component {
    RF_COMPONENT(FollowMotor)
    RF_OPERATIONS(FollowMotor, RF_OP(featureStart), RF_OP(featureEnd), RF_OP(staticAnimation))
public:
    enum class STATE { wait = 0, die = 1, start = 2, end = 3 };

    static constexpr const char* RIG_TEMPLATE = "Camera/raceCamera";
    static constexpr const char* CAMERA_NAME = "raceCamera";
    static constexpr const char* GUI_MODEL_CAMERA_NAME = "guiModelCamera";
    static constexpr const char* DIE_SHAKE = "dieShake";
    static constexpr const char* STATIC_CLIP = "static";
    static constexpr float GUI_MODEL_ASPECT = 1.6666666f;
    // The track easing was tuned as a share per frame at this frame time; other frame times
    // get the same easing per second.
    static constexpr float TUNED_FRAME = 0.032f;
    static constexpr float SETTLE = 0.0001f;   ///< eased values this close to their goal take it

    // Puts the rig ("Camera/raceCamera") into `scene`, with a FollowMotor and its FlameShake on
    // the camera, wired to the hub's rider controls and rider (set those first) and set as
    // hub.followMotor. nullptr with `error` naming the file and the fault.
    static FollowMotor* createRig(eng::Scene& scene, Controler& hub, std::string* error = nullptr);

    eng::Ref<CT_Motor> ct_motor;
    eng::Ref<CT_Biker> ct_biker;
    eng::Ref<FlameShake> flameShake;
    eng::Ref<eng::Camera> guiModelCamera;   ///< draws the 3D models of the race screens
    eng::Ref<eng::GameObject> parent1, parent2, parent3, parent4;

    STATE state = STATE::wait;
    eng::Ref<eng::Transform> target;   ///< what the camera looks at this frame
    eng::Ref<eng::Transform> follow;   ///< followed instead of the motorcycle (a replay's figure)
    glm::vec3 lookAtDiff{0.f};
    float lookAtDiffYStart = 0.4f, lookAtDiffYEnd = 1.1f;   ///< look-at height at the narrowest / widest view
    float lookAtDiffZStart = 1.f, lookAtDiffZEnd = 3.f;     ///< look-at lead at the narrowest / widest view
    float lookAtDiffY = 0.f, lookAtDiffZ = 0.f;
    float targetLerpZ = 0.f;                     ///< eased track position of the rig
    float diffTargetZ = 0.f, diffTargetLerpZ = 0.f;   ///< lead of the target over it, raw and eased
    float lookAtTargetZPlaneMax = 1.f, lookAtTargetZPlaneMin = -1.f;
    float distance = 14.f, height = 2.f;
    float dieDistance = 9.f, dieHeight = 1.8f, dieDamping = 1.f;
    float heightDamping = 2.f;
    float zDamping = 0.f;   ///< easing rate along the track: 2 at the start, 6 once the rider moves
    bool isDie = false, isFeature = false, isRotate = false, isShake = false;
    float startAngle = 5.f, angle = 5.f;   ///< yaw at rest, yaw per unit of lead (degrees)
    float rotateStartTime = 0.f;
    float overLookAtZ = 3.f;
    float cameraFieldOverFaild = 36.f;
    float cameraFieldShake = 28.f;
    float cameraFieldStop = 22.f;
    float cameraFieldMoveDiff = 8.f;
    float cameraFieldDamping = 1.f;

    void lerpStart();
    void reset();
    void startFlameShake();
    void die();
    void resultAnimation();
    void featureStart();
    void featureEnd();
    void staticAnimation();

    // Settles an eased value: within SETTLE of its goal it takes the goal.
    static void lerp(float& value, float goal);

    void start() override;
    void lateUpdate() override;

private:
    eng::Camera* camera() const;
    void easeFieldOfView(float goal);
    float yaw() const;
    void play(const eng::Ref<eng::GameObject>& holder, const char* clip);
};
