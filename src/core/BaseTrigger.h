// The common part of every trigger volume of a level: the way back to the race (ct_game), the
// armed flag, the placement of the volume, and the action a subclass takes when it fires.
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class CT_Game;

class BaseTrigger : public eng::Component {
public:
    eng::Ref<CT_Game> ct_game;
    bool isUse = true;   ///< armed; most triggers disarm themselves once fired

    // What the trigger does when it fires; callable from outside as well.
    virtual void trigger() {}

    // Places the volume at a world position.
    void createTrigger(const glm::vec3& position);
    // Stretches the (unit box) volume into a column spanning min..max around the position.
    void createTrigger(const glm::vec3& position, float min, float max);
    void destoryTrigger() { isUse = false; }

    // Whether a collider that met a volume sits on the named layer.
    static bool isOnLayer(const eng::Component& collider, const char* layerName);
};
