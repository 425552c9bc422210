// A headless ride: the vehicle's controllers wired to a race hub the way the race scene wires
// them (without the race flow, so the controls are live at once), the ground of a test track
// as a static mesh on "bakedObj" named "dimian", and a loop of one physics step per frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

class Controler;
class CT_Motor;
class CT_MotorCheck;
class CT_Biker;
class CT_BikerAnimation;
class CT_Acceleration;
class Motor_Biker;
class Motor;
class Biker;
namespace eng {
class Rigidbody;
}

namespace ride_test {

// A ground surface as (z, y) points, z rising; extruded 8 m across x.
using Profile = std::vector<glm::vec2>;

struct Tracks {
    static Profile flat();
    // Flat to z = 10, then a 30° slope rising 25 m, flat on top.
    static Profile ramp30();
    // Flat to z = 60, a kicker curving up to `angle` degrees with a straight face to a 2 m
    // high lip, flat landing at 0.
    static Profile kicker2m(float angle = 40.f);
    // Flat at 0 to z = 15, a sheer drop of `depth` metres.
    static Profile drop(float depth);
};

struct Selection {
    int motor = 0;
    int speed = 0, acc = 0, handling = 0, stability = 0;
    bool teach = false;   ///< the teaching level
};

class Ride {
public:
    explicit Ride(const Profile& ground, Selection s = {}, glm::vec3 start = glm::vec3(0.f));
    ~Ride();

    // One frame of one physics step; `steps` frames; frames for `seconds` of game time.
    void frame();
    void run(int frames);
    void runFor(float seconds);
    // Frames until `done` holds (checked after each frame) or `seconds` pass; true when it held.
    bool runUntil(const std::function<bool()>& done, float seconds);

    Controler& hub() const { return *hub_; }
    CT_Motor& controls() const { return *controls_; }
    CT_MotorCheck& check() const { return *check_; }
    CT_BikerAnimation& pose() const { return *pose_; }
    Motor_Biker& link() const { return *link_; }
    Motor* motor() const;
    Biker* rider() const;
    eng::Rigidbody& body() const;
    eng::Scene& scene() { return scene_; }
    eng::PhysicsWorld& world() { return world_; }

    glm::vec3 position() const;
    glm::vec3 velocity() const;
    // Nose-up angle of the frame in degrees (−180..180).
    float pitch() const;
    bool anyWheelDown() const;
    bool bothWheelsDown() const;
    bool airborne() const;   ///< no wheel, no frame contact

    // Turns the whole set-up (motorcycle and rider) about x before the first input.
    void tilt(float noseUpDegrees);

    // Restarts the race in the same scene as the race flow does: reset, then init.
    void restart();

private:
    void build(const Profile& ground);
    void init();

    eng::Scene scene_{"ride"};
    eng::PhysicsWorld world_;
    Controler* hub_ = nullptr;
    CT_Motor* controls_ = nullptr;
    CT_MotorCheck* check_ = nullptr;
    CT_Biker* biker_ = nullptr;
    CT_BikerAnimation* pose_ = nullptr;
    CT_Acceleration* tiltInput_ = nullptr;
    Motor_Biker* link_ = nullptr;
};

// Every process-wide record the ride touches, back to a fresh start.
void resetGameState(const Selection& s, glm::vec3 start);

}  // namespace ride_test
