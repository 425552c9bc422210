/*
 * Simulates particles on the CPU: update() hands the frame's game time to simulate(), which ages,
 * moves and removes living particles, then turns the emission rate into whole births. emit() calls
 * spawn() for each birth, which takes a position and direction in the emitter's axes from
 * shapePoint() and converts them to the simulation space. Random values all come from the one
 * generator rng_, so adding or reordering a draw changes what follows for a given seed.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"

namespace eng {

// Shares the material and emitter mesh by pointer. The generator starts from its default seed, so
// copies draw the same sequence unless seed() is called.
ParticleSystem::ParticleSystem(const ParticleSystem& o) : Component(o), settings(o.settings), material(o.material) {}

ParticleSystem::~ParticleSystem() { RenderRegistry::remove(this); }

void ParticleSystem::awake() {
    if (settings.playOnAwake) play();
}
void ParticleSystem::onEnable() { RenderRegistry::add(this); }
void ParticleSystem::onDisable() { RenderRegistry::remove(this); }
void ParticleSystem::update() { simulate(Time::deltaTime); }

// Living particles are kept; call clear() as well for an empty restart.
void ParticleSystem::play() {
    playing_ = emitting_ = true;
    time_ = 0.f;
    pending_ = 0.f;
}

// simulate() moves and ages particles without testing these flags, which is why the living ones
// carry on.
void ParticleSystem::stop() { playing_ = emitting_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int count) {
    if (unseen()) return;
    for (int i = 0; i < count; ++i) spawn();
}

// With no current renderer this is false, so particles are simulated as if they could be seen.
bool ParticleSystem::unseen() const {
    const Renderer* r = Renderer::current();
    return settings.looping && r && !r->drawsFrames();
}

// An empty or reversed range gives its minimum without drawing from the generator: (5, 2) gives 5.
// The distribution requires min <= max.
float ParticleSystem::pick(const FloatRange& r) {
    if (r.max <= r.min) return r.min;
    return std::uniform_real_distribution<float>(r.min, r.max)(rng_);
}

glm::vec3 ParticleSystem::randomIn(const glm::vec3& a) {
    return {a.x * signedUnit(), a.y * signedUnit(), a.z * signedUnit()};
}

glm::mat4 ParticleSystem::simulationToWorld() const {
    return settings.space == ParticleSpace::Local ? transform().localToWorldMatrix() : glm::mat4(1.f);
}

// The explicit mesh wins over the one on the object's MeshRenderer. The result may be null and is
// not owned by the caller.
const Mesh* ParticleSystem::shapeMesh() const {
    if (settings.emitterMesh) return settings.emitterMesh.get();
    const MeshRenderer* r = gameObject().getComponent<MeshRenderer>();
    return r && r->sharedMesh() ? r->sharedMesh().get() : nullptr;
}

// A birth position and direction in the emitter's own axes.
void ParticleSystem::shapePoint(glm::vec3& pos, glm::vec3& dir) {
    // Draws points in the cube from -1 to 1 until one falls inside the unit ball, which keeps
    // directions even; about half are accepted. Points close to the centre are refused because
    // normalizing them would divide by almost zero.
    auto unitSphere = [&] {
        glm::vec3 v;
        do v = randomIn(glm::vec3(1.f));
        while (glm::dot(v, v) > 1.f || glm::dot(v, v) < 1e-6f);
        return v;
    };
    switch (settings.shape) {
        case EmitterShape::Point:
            pos = glm::vec3(0.f);
            dir = glm::normalize(unitSphere());
            return;
        case EmitterShape::Sphere: {
            glm::vec3 v = unitSphere();
            pos = v * settings.radius;
            dir = glm::normalize(v);
            return;
        }
        case EmitterShape::Box:
            // randomIn() spans both signs, so half the size is passed: a side of 2 gives -1 to 1.
            pos = randomIn(settings.boxSize * 0.5f);
            dir = {0, 0, 1};
            return;
        case EmitterShape::Cone: {
            float a = std::uniform_real_distribution<float>(0.f, glm::two_pi<float>())(rng_);
            // The square root spreads points evenly over the disc: a draw of 0.25 gives r = 0.5,
            // and a quarter of the area lies within half the radius.
            float r = std::sqrt(std::uniform_real_distribution<float>(0.f, 1.f)(rng_));
            glm::vec2 disc(std::cos(a) * r, std::sin(a) * r);
            pos = glm::vec3(disc * settings.radius, 0.f);
            float tilt = glm::radians(settings.coneAngle) * r;   // spread grows towards the rim
            dir = glm::vec3(std::cos(a) * std::sin(tilt), std::sin(a) * std::sin(tilt), std::cos(tilt));
            return;
        }
        case EmitterShape::MeshSurface: {
            const Mesh* m = shapeMesh();
            if (!m || m->triangleCount() == 0) {
                pos = glm::vec3(0.f);
                dir = glm::normalize(unitSphere());
                return;
            }
            // Running sums of the triangles' cross-product lengths, each twice the area; only
            // their ratios matter. Comparing pointer and version avoids redoing this for each
            // birth.
            if (m != areaMesh_ || m->version() != areaVersion_) {
                areaSums_.clear();
                float sum = 0.f;
                const auto& p = m->positions();
                const auto& t = m->triangles();
                for (size_t i = 0; i + 2 < t.size(); i += 3) {
                    sum += glm::length(glm::cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]]));
                    areaSums_.push_back(sum);
                }
                areaMesh_ = m;
                areaVersion_ = m->version();
            }
            float at = std::uniform_real_distribution<float>(0.f, areaSums_.back())(rng_);
            // Finds the first running sum not below the draw, so larger triangles are hit more
            // often: with sums 1 and 4, a draw of 2.5 picks triangle 1.
            size_t tri = std::min(static_cast<size_t>(std::lower_bound(areaSums_.begin(), areaSums_.end(), at) - areaSums_.begin()),
                                  areaSums_.size() - 1);
            float u = std::uniform_real_distribution<float>(0.f, 1.f)(rng_), v = std::uniform_real_distribution<float>(0.f, 1.f)(rng_);
            // Folds the far half of the parallelogram back onto the triangle: (0.8, 0.7) becomes
            // (0.2, 0.3).
            if (u + v > 1.f) {
                u = 1.f - u;
                v = 1.f - v;
            }
            const auto& t = m->triangles();
            std::uint32_t ia = t[tri * 3], ib = t[tri * 3 + 1], ic = t[tri * 3 + 2];
            const auto& p = m->positions();
            pos = p[ia] + (p[ib] - p[ia]) * u + (p[ic] - p[ia]) * v;
            glm::vec3 face = glm::cross(p[ib] - p[ia], p[ic] - p[ia]);
            if (m->normals().size() == p.size())
                face = m->normals()[ia] * (1.f - u - v) + m->normals()[ib] * u + m->normals()[ic] * v;
            dir = glm::dot(face, face) > 1e-12f ? glm::normalize(face) : glm::vec3(0, 1, 0);
            return;
        }
    }
}

void ParticleSystem::spawn() {
    // Births over the cap are dropped, not postponed, as simulate() has already taken them off
    // pending_.
    if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
    glm::vec3 pos, dir;
    shapePoint(pos, dir);
    glm::vec3 local = dir * pick(settings.startSpeed) + settings.localVelocity;
    const glm::quat rot = transform().rotation();
    Particle p;
    if (settings.space == ParticleSpace::World) {
        p.position = transform().transformPoint(pos);
        p.velocity = rot * local + settings.worldVelocity;
    } else {
        // Here worldVelocity is turned into the emitter's axes, since the simulation runs in them.
        p.position = pos;
        p.velocity = local + glm::inverse(rot) * settings.worldVelocity;
    }
    p.velocity += randomIn(settings.randomVelocity);
    // The floor keeps the division by lifetime in colorOf() away from zero.
    p.lifetime = std::max(pick(settings.startLifetime), 1e-4f);
    p.size = pick(settings.startSize);
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.f) return;
    // The clock still runs, and a system that had finished emitting stops at once because its
    // particles are gone.
    if (unseen()) {
        particles_.clear();
        if (playing_) time_ += dt;
        if (!emitting_) playing_ = false;
        return;
    }
    // Age and move what is there, then emit, so a new particle starts at age 0.
    const bool local = settings.space == ParticleSpace::Local;
    // Forces are given in world axes, so local particles need them turned by the emitter's present
    // rotation at each step.
    const glm::quat toSim = local ? glm::inverse(transform().rotation()) : glm::quat(1, 0, 0, 0);
    const glm::vec3 force = toSim * settings.force;
    const bool randomForce = settings.randomForce != glm::vec3(0.f);
    for (Particle& p : particles_) {
        p.age += dt;
        glm::vec3 a = force;
        if (randomForce) a += toSim * randomIn(settings.randomForce);
        p.velocity += a * dt;
        p.position += p.velocity * dt;
    }
    // Removing the dead before emitting frees their places under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        float span = dt;
        // Only the part of the step before the end emits: with duration 5, time 4.9 and dt 0.25,
        // span is 0.1.
        if (!settings.looping && time_ + dt >= settings.duration) {
            span = std::max(0.f, settings.duration - time_);
            emitting_ = false;
        }
        // The fraction is carried over so that low rates hold at short steps: 10 per second over
        // 0.25 s owes 2.5, so 2 are born and 0.5 waits.
        pending_ += pick(settings.emissionRate) * span;
        int n = static_cast<int>(pending_);
        pending_ -= static_cast<float>(n);
        emit(n);
    }
    if (playing_) time_ += dt;
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

glm::vec4 ParticleSystem::colorOf(const Particle& p) const {
    return settings.startColor * settings.colorOverLifetime.evaluate(p.age / p.lifetime);
}

}  // namespace eng
