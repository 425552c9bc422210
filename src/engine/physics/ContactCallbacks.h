// Bullet's global contact hooks, shared by every physics world: each new or refreshed contact
// point learns which two colliders it joins (for events) and gets their combined friction and
// bounce; children of compound bodies are filtered by their own layers.
#pragma once
#include <btBulletDynamicsCommon.h>

namespace eng {

class ContactCallbacks {
public:
    // Marks a point in m_partId0/1 whose m_index0/1 hold the collider ids.
    static constexpr int kTagged = -0x5eed;
    // Below this sliding speed at a contact (after the last step) static friction applies.
    static constexpr btScalar kStickSpeed = 0.05f;

    static void install();
};

}  // namespace eng
