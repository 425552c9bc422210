/*
 * Registers the batch for drawing while it is enabled and points each member's renderer back at
 * it, from awake() until onDestroy().
 */
#include "engine/render/StaticBatch.h"

#include "engine/render/RenderRegistry.h"

namespace eng {

// Ensures the registry keeps no pointer to a destroyed batch.
StaticBatch::~StaticBatch() { RenderRegistry::remove(this); }

void StaticBatch::awake() { claimMembers(); }

void StaticBatch::claimMembers() {
    // Renderers that are gone are skipped.
    for (Group& g : groups)
        for (Member& m : g.members)
            if (m.renderer) m.renderer->batch_ = Ref<Component>(this);
}

void StaticBatch::onEnable() { RenderRegistry::add(this); }
void StaticBatch::onDisable() { RenderRegistry::remove(this); }

// Members draw on their own again once the batch is gone.
void StaticBatch::onDestroy() {
    for (Group& g : groups)
        for (Member& m : g.members)
            if (m.renderer) m.renderer->batch_ = Ref<Component>();
}

}  // namespace eng
