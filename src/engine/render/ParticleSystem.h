// CPU particles: emitted from a shape at a rate, moved by their velocity, a constant force and
// a random force, coloured over their life, drawn as camera-facing sprites with the system's
// material (additive or alpha blended). Advances on game time in update().
//
// The legacy emitter-with-animator of older content is the same system: its "energy" is the
// start lifetime, its local velocity `localVelocity`, its random velocity `randomVelocity`, the
// animator's force and random force `force` and `randomForce`; a mesh emitter is the
// MeshSurface shape.
//
// When no frame is ever drawn (headless runs), a looping system keeps no particles: nothing
// could see them, and whether it plays does not hang on them. A system that plays once still
// simulates its particles, since it stops playing when the last one dies.
#pragma once
#include <memory>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/ColorGradient.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

enum class ParticleSpace {
    Local,   ///< particles move with the emitter
    World,   ///< particles stay where they were emitted (trails behind a moving emitter)
};

enum class EmitterShape {
    Point,        ///< at the origin, in every direction
    Sphere,       ///< inside `radius`, outwards
    Box,          ///< inside `boxSize`, along +z
    Cone,         ///< from a disc of `radius`, spreading up to `coneAngle` around +z
    MeshSurface,  ///< on the triangles of `emitterMesh` (or the object's mesh), along their normals
};

// A value drawn uniformly between min and max; one number sets both.
struct FloatRange {
    float min = 0.f, max = 0.f;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleSettings {
    bool looping = true;
    float duration = 5.f;             ///< seconds of emission for a system that does not loop
    bool playOnAwake = true;
    FloatRange emissionRate = 10.f;   ///< particles per second
    FloatRange startLifetime = 5.f;   ///< seconds
    FloatRange startSize = 1.f;       ///< sprite diameter, metres
    FloatRange startSpeed = 0.f;      ///< metres per second along the shape's direction
    glm::vec4 startColor{1.f};
    glm::vec3 localVelocity{0.f};     ///< added at birth, in the emitter's axes
    glm::vec3 worldVelocity{0.f};     ///< added at birth, in world axes
    glm::vec3 randomVelocity{0.f};    ///< added at birth, uniformly within ± this per axis
    glm::vec3 force{0.f};             ///< constant acceleration, world axes, m/s²
    glm::vec3 randomForce{0.f};       ///< extra acceleration within ± this per axis, drawn each step
    ColorGradient colorOverLifetime;  ///< multiplies startColor; none: unchanged
    int maxParticles = 1000;
    ParticleSpace space = ParticleSpace::World;
    EmitterShape shape = EmitterShape::Point;
    float radius = 1.f;
    glm::vec3 boxSize{1.f};
    float coneAngle = 25.f;           ///< degrees
    std::shared_ptr<Mesh> emitterMesh;
};

struct Particle {
    glm::vec3 position{0.f};   ///< in the simulation space
    glm::vec3 velocity{0.f};
    float age = 0.f;
    float lifetime = 1.f;
    float size = 1.f;
};

class ParticleSystem : public Component {
    RF_COMPONENT(ParticleSystem)
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o);   ///< settings only; the copy starts empty
    ~ParticleSystem() override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    ParticleSettings settings;
    std::shared_ptr<Material> material;   ///< none: additive white

    void play();                 ///< (re)starts emission from time 0
    void stop();                 ///< stops emitting; living particles live out their lives
    void clear();                ///< removes every particle
    void emit(int count);        ///< emits now, playing or not
    // Playing from play() until stop(), or, without looping, until the duration is over and
    // the last particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }

    // Advances by dt seconds (update() does this with the frame's game time).
    void simulate(float dt);
    void seed(unsigned s) { rng_.seed(s); }

    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    glm::vec4 colorOf(const Particle& p) const;
    // Simulation space to world (the emitter's matrix for local space, identity for world).
    glm::mat4 simulationToWorld() const;

private:
    float pick(const FloatRange& r);
    float signedUnit() { return std::uniform_real_distribution<float>(-1.f, 1.f)(rng_); }
    glm::vec3 randomIn(const glm::vec3& amplitude);
    void spawn();
    bool unseen() const;   ///< looping with nothing drawn: its particles are not kept
    void shapePoint(glm::vec3& pos, glm::vec3& dir);
    const Mesh* shapeMesh() const;

    std::vector<Particle> particles_;
    std::mt19937 rng_{0x5eed};
    bool playing_ = false, emitting_ = false;
    float time_ = 0.f;
    float pending_ = 0.f;   ///< fractional particles owed to the emission rate
    // Area-weighted triangle picking for the mesh shape, rebuilt when the mesh changes.
    std::vector<float> areaSums_;
    const Mesh* areaMesh_ = nullptr;
    std::uint64_t areaVersion_ = 0;
};

}  // namespace eng
