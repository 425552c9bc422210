/*
 * Places trigger volumes in the world and tests which layer a collider is on.
 */
#include "core/BaseTrigger.h"

#include "engine/core/Layers.h"
#include "engine/core/Transform.h"

void BaseTrigger::createTrigger(const glm::vec3& position) { transform().setPosition(position); }

// The box is centred between the two heights: min 0 and max 10 give a height of 10, centred 5
// above the position.
void BaseTrigger::createTrigger(const glm::vec3& position, float min, float max) {
    glm::vec3 world = transform().lossyScale();
    transform().setLocalScale({world.x, max - min, world.z});
    transform().setPosition(position + glm::vec3(0.f, (min + max) * 0.5f, 0.f));
}

// A negative index for the layer name yields false instead of being compared.
bool BaseTrigger::isOnLayer(const eng::Component& collider, const char* layerName) {
    int layer = eng::Layers::nameToLayer(layerName);
    return layer >= 0 && collider.gameObject().layer() == layer;
}
