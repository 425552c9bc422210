// Inside of PhysicsWorld: the Bullet world and the records of every registered component.
// Records are made when components are enabled and built into Bullet objects lazily, before
// the next step (or ray cast), so that game code may add and configure in any order.
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BodyState.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/JointState.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PairFilter.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

class Collider;
class Joint;
class Rigidbody;

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // A race has a few dozen contacts at a time: Bullet's default pools of 4096 manifolds and
    // algorithms hold about 3 MB for nothing (it allocates beyond a pool when one runs out).
    static btDefaultCollisionConstructionInfo smallPools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }

    // Declared in the order Bullet needs them destroyed backwards.
    btDefaultCollisionConfiguration configuration{smallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    LayerMatrix layers;
    PairFilter filter{layers};
    BulletWorld world{&dispatcher, &broadphase, &solver, &configuration};
    ContactTracker contacts;

    // In registration order, which orders building and events.
    std::vector<std::unique_ptr<ColliderState>> colliders;   ///< empty where one was removed since the last step
    size_t colliderHoles = 0;
    std::unordered_map<uint32_t, ColliderState*> colliderById;
    std::vector<std::unique_ptr<BodyState>> bodies;
    std::vector<BodyState*> writeOrder;   ///< bodies, parents before children
    std::vector<std::unique_ptr<JointState>> joints;
    uint32_t nextColliderId = 1;
    bool ownersDirty = true;       ///< a body came or went: every collider looks for its body again
    std::uint64_t seenHierarchy = 0;   ///< Transform::hierarchyVersion() when owners were last found
    bool orderDirty = true;
    bool structureDirty = true;    ///< something waits to be built
    static constexpr size_t kSpreadFrom = 1024;
    bool deferStatics = false;
    std::vector<ColliderState*> staticsToAdd;   ///< built during a sync, added to the world at its end

    void add(Collider& c);
    void remove(ColliderState& c);
    void add(Rigidbody& rb);
    void remove(BodyState& b);
    void add(Joint& j);
    void remove(JointState& j);

    void sync();
    void addStatics();
    void addStatic(ColliderState& c);
    void closeColliderHoles();
    void stepOnce();
    void restoreSimulatedPoses();
    void teleport(BodyState& b, const glm::vec3& position, const glm::quat& rotation);
    void writeTransform(BodyState& b, const glm::vec3& position, const glm::quat& rotation);
    // Takes a body out of the Bullet world (with its joints) until it is rebuilt.
    void takeOut(BodyState& b);
    // Drag, gravity, frozen axes and continuous collision detection, on a built body.
    void applySettings(BodyState& b);
    void refreshFilter(btCollisionObject& o, unsigned layerBits);
    ColliderState* find(uint32_t id) const;

private:
    BodyState* findOwner(const Collider& c) const;
    void syncBody(BodyState& b);
    void syncCollider(ColliderState& c);
    void syncJoint(JointState& j);
    void buildStatic(ColliderState& c);
    void placeStatic(ColliderState& c);
    void buildBody(BodyState& b);
    void buildBodyTriggers(BodyState& b);
    void placeBodyTriggers(BodyState& b);
    void detach(ColliderState& c);
    void detachJoint(JointState& j);
    void removeObject(std::unique_ptr<btCollisionObject>& o);
    void applyForces(BodyState& b);
    void holdFrozenAxes(BodyState& b, const btTransform& before);
    void sortWriteOrder();
};

}  // namespace eng
