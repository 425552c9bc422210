/*
 * Detects pose changes by walking from a Transform up to its root and comparing each local
 * position, rotation and scale with the links stored by the last capture.
 */
#include "engine/physics/PoseWatch.h"

#include "engine/core/Transform.h"

namespace eng {

bool PoseWatch::changed(const Transform& t) const {
    size_t i = 0;
    for (const Transform* p = &t; p; p = p->parent(), ++i) {
        if (i >= chain_.size()) return true;
        const Link& l = chain_[i];
        if (l.transform != p || l.position != p->localPosition() || l.rotation != p->localRotation() ||
            l.scale != p->localScale())
            return true;
    }
    // Fewer links than stored means a parent was removed, e.g. 2 walked against 3.
    return i != chain_.size();
}

void PoseWatch::capture(const Transform& t) {
    chain_.clear();
    for (const Transform* p = &t; p; p = p->parent())
        chain_.push_back(Link{p, p->localPosition(), p->localRotation(), p->localScale()});
}

}  // namespace eng
