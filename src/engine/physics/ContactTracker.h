// Contact and trigger events: after each step it reads which collider pairs touch from Bullet's
// contact manifolds, compares them with the pairs of the step before, and delivers enter, stay
// and exit to the components of both sides, in the order of the colliders' registration.
#pragma once
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class Collider;
class Rigidbody;
struct ColliderState;

class ContactTracker {
public:
    // Points farther apart than this do not touch (about the gap Bullet keeps contacts within).
    static constexpr float kTouchDistance = 0.01f;

    template <class Lookup>
    void collect(btDispatcher& dispatcher, const Lookup& find) {
        current_.clear();
        gather(dispatcher);
        for (const Raw& r : raw_) {
            if (!current_.empty() && current_.back().a.id == r.a && current_.back().b.id == r.b) {
                addPoint(current_.back(), r);
                continue;
            }
            ColliderState* a = find(r.a);
            ColliderState* b = find(r.b);
            if (!a || !b) continue;
            current_.push_back(makePair(*a, *b, r));
        }
    }
    void deliver();
    void clear() { previous_.clear(); current_.clear(); }

private:
    struct Side {
        uint32_t id = 0;
        Ref<Collider> collider;
        Ref<GameObject> object;
        Ref<GameObject> bodyObject;   ///< the body's object when it differs from the collider's
        Ref<Rigidbody> body;
    };
    struct Pair {
        Side a, b;                    ///< a has the smaller id
        bool trigger = false;
        glm::vec3 relativeVelocity{0.f};   ///< of b's point relative to a's
        std::vector<ContactPoint> points;  ///< normals point from b towards a
    };
    struct Raw {
        uint32_t a, b;
        ContactPoint point;
        glm::vec3 relativeVelocity;
    };
    enum class Phase { Enter, Stay, Exit };

    void gather(btDispatcher& dispatcher);
    static Side sideOf(ColliderState& c);
    static Pair makePair(ColliderState& a, ColliderState& b, const Raw& first);
    static void addPoint(Pair& p, const Raw& r);
    static void send(const Pair& p, Phase phase);
    static void sendTo(const Side& receiver, const Side& other, const Pair& p, bool receiverIsA, Phase phase);

    std::vector<Raw> raw_;
    std::vector<Pair> previous_, current_;
};

}  // namespace eng
