/*
 * Turns Bullet's contact points into enter, stay and exit callbacks. Each step, collect runs
 * gather to list the touching points sorted by collider ids and merges them into pairs; deliver
 * then compares those pairs with the previous step's and calls the components on both sides. Both
 * pair lists must stay sorted by id, smaller id first, for the merging and the comparison to work.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/ContactCallbacks.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/PhysicsTags.h"

namespace eng {

namespace {


// Orders pairs by first id, then by second: (2, 9) comes before (3, 1).
bool before(uint32_t a1, uint32_t b1, uint32_t a2, uint32_t b2) { return a1 != a2 ? a1 < a2 : b1 < b2; }

}  // namespace

void ContactTracker::gather(btDispatcher& dispatcher) {
    raw_.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // Untagged points are speculative ones made for continuous collision detection.
            if (pt.m_partId0 != ContactCallbacks::kTagged || pt.getDistance() >= kTouchDistance) continue;
            auto a = static_cast<uint32_t>(pt.m_index0), b = static_cast<uint32_t>(pt.m_index1);
            // Two points of the same collider are no pair.
            if (a == b) continue;
            btVector3 where = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5);
            glm::vec3 normal = bt::vec(pt.m_normalWorldOnB);
            glm::vec3 rel = bt::vec(tags::settledVelocityAt(m->getBody1(), where) - tags::settledVelocityAt(m->getBody0(), where));
            // The smaller id goes first, so a pair has the same key whichever way Bullet lists it.
            // Ids 7 and 3 become 3 and 7, and the normal and velocity flip to match the new order.
            if (a > b) {
                std::swap(a, b);
                normal = -normal;
                rel = -rel;
            }
            raw_.push_back(Raw{a, b, ContactPoint{bt::vec(where), normal, pt.getDistance()}, rel});
        }
    }
    // One pair's points may come from several manifolds. Sorting makes them neighbours, which
    // collect relies on because it compares only with the last pair. Stability keeps the points of
    // a pair in the order they were found.
    std::stable_sort(raw_.begin(), raw_.end(), [](const Raw& x, const Raw& y) { return before(x.a, x.b, y.a, y.b); });
}

// Holds Refs because a pair is kept until the next step's comparison, and its objects may be
// destroyed before then.
ContactTracker::Side ContactTracker::sideOf(ColliderState& c) {
    Side s;
    s.id = c.id;
    s.collider = c.collider;
    s.object = &c.collider->gameObject();
    if (c.body) {
        s.body = c.body->rb;
        // Left empty when the collider sits on the body's own object, so that object's components
        // are not called twice.
        if (&c.body->rb->gameObject() != &c.collider->gameObject()) s.bodyObject = &c.body->rb->gameObject();
    }
    return s;
}

ContactTracker::Pair ContactTracker::makePair(ColliderState& a, ColliderState& b, const Raw& first) {
    Pair p;
    p.a = sideOf(a);
    p.b = sideOf(b);
    p.trigger = a.isTrigger() || b.isTrigger();
    // The first point's velocity stands for the whole pair; later points add only their position,
    // normal and distance.
    p.relativeVelocity = first.relativeVelocity;
    p.points.push_back(first.point);
    return p;
}

void ContactTracker::addPoint(Pair& p, const Raw& r) { p.points.push_back(r.point); }

void ContactTracker::deliver() {
    // Walk both sorted lists together: pairs only now entered, in both stay, only before exited.
    std::vector<std::pair<const Pair*, Phase>> events;
    // With previous (1,2), (3,4) and current (1,2), (2,5), the walk gives Stay for (1,2), Enter
    // for (2,5) and, once current runs out, Exit for (3,4).
    size_t i = 0, j = 0;
    while (i < previous_.size() || j < current_.size()) {
        bool takeOld = j == current_.size() ||
                       (i < previous_.size() && before(previous_[i].a.id, previous_[i].b.id, current_[j].a.id, current_[j].b.id));
        bool takeNew = i == previous_.size() ||
                       (j < current_.size() && before(current_[j].a.id, current_[j].b.id, previous_[i].a.id, previous_[i].b.id));
        if (takeOld) {
            events.emplace_back(&previous_[i++], Phase::Exit);
        } else if (takeNew) {
            events.emplace_back(&current_[j++], Phase::Enter);
        } else {
            // A pair that turned from trigger to contact (or back) is a new pair.
            if (previous_[i].trigger != current_[j].trigger) {
                // The exit carries the old pair and the enter the new one, so each reaches the
                // callback kind matching its own trigger flag.
                events.emplace_back(&previous_[i], Phase::Exit);
                events.emplace_back(&current_[j], Phase::Enter);
            } else {
                events.emplace_back(&current_[j], Phase::Stay);
            }
            ++i;
            ++j;
        }
    }
    // Callbacks may add, remove or step nothing here; the lists stay valid until swapped.
    for (auto& [pair, phase] : events) send(*pair, phase);
    // The pairs just reported become the baseline for the next comparison. Calling deliver again
    // without a collect would therefore report an exit for each of them.
    previous_.swap(current_);
    current_.clear();
}

void ContactTracker::send(const Pair& p, Phase phase) {
    sendTo(p.a, p.b, p, true, phase);
    sendTo(p.b, p.a, p, false, phase);
}

void ContactTracker::sendTo(const Side& receiver, const Side& other, const Pair& p, bool receiverIsA, Phase phase) {
    Collision col;
    // Trigger callbacks receive only the other collider, so col stays empty for them.
    if (!p.trigger) {
        col.gameObject = other.object;
        col.collider = other.collider;
        col.rigidbody = other.body;
        col.thisCollider = receiver.collider;
        // Stored values are b relative to a, with normals pointing towards a. Both are negated
        // when b receives, so each side sees the other's motion relative to itself and normals
        // pointing towards itself.
        col.relativeVelocity = receiverIsA ? p.relativeVelocity : -p.relativeVelocity;
        col.contacts = p.points;
        if (!receiverIsA)
            for (ContactPoint& cp : col.contacts) cp.normal = -cp.normal;
    }
    for (const Ref<GameObject>* target : {&receiver.object, &receiver.bodyObject}) {
        // By index over the components there were: a callback may add components or destroy
        // either object (Refs then read empty).
        const size_t n = target->get() ? (*target)->components().size() : 0;
        // Components added by a callback lie past n and miss this event.
        for (size_t i = 0; i < n; ++i) {
            GameObject* g = target->get();
            if (!g) break;
            Component* c = g->components()[i].get();
            if (!c || c->isDestroyed()) continue;
            if (!p.trigger) {
                switch (phase) {
                    case Phase::Enter: c->onCollisionEnter(col); break;
                    case Phase::Stay: c->onCollisionStay(col); break;
                    case Phase::Exit: c->onCollisionExit(col); break;
                }
                continue;
            }
            Collider* o = other.collider.get();
            if (!o) return;   // nothing left to name
            switch (phase) {
                case Phase::Enter: c->onTriggerEnter(*o); break;
                case Phase::Stay: c->onTriggerStay(*o); break;
                case Phase::Exit: c->onTriggerExit(*o); break;
            }
        }
    }
}

}  // namespace eng
