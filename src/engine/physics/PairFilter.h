// Decides which Bullet objects may form pairs, reading the live layer matrix: layers that
// collide, never two parts of one body or two static colliders; contacts need a dynamic body,
// triggers a body of either kind.
#pragma once
#include <btBulletDynamicsCommon.h>

#include "engine/physics/LayerMatrix.h"

namespace eng {

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const LayerMatrix& layers) : layers_(layers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

    // Layer bits of a Bullet object: its collider's layer, or a body's parts' layers.
    static unsigned layerBits(const btCollisionObject* o);

private:
    const LayerMatrix& layers_;
};

}  // namespace eng
