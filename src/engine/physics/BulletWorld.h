// Bullet's discrete world with the body rules Bullet lacks: each body's own cap on angular
// speed, applied after the solver and before the poses are integrated.
#pragma once
#include <btBulletDynamicsCommon.h>

namespace eng {

class BulletWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void integrateTransforms(btScalar timeStep) override;
};

}  // namespace eng
