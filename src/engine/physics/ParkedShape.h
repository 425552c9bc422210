// The shape of a body without solid colliders (a jointed limb without a collider, a rider's
// spring mass): its bounds sit far below any world and never move, so the broadphase neither
// pairs the body with anything nor re-sorts it every step as the body moves.
#pragma once
#include <btBulletCollisionCommon.h>

namespace eng {

class ParkedShape : public btEmptyShape {
public:
    static constexpr btScalar kDepth = btScalar(-1e5);

    void getAabb(const btTransform&, btVector3& aabbMin, btVector3& aabbMax) const override {
        aabbMin = aabbMax = btVector3(0, kDepth, 0);
    }
};

}  // namespace eng
