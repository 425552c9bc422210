/*
 * Switches off an object and its whole subtree, children first, by each object's own flag.
 */
#include "ui/EventAnimation.h"

#include "engine/core/GameObject.h"

namespace {
void deactivateTree(eng::GameObject& go) {
    for (eng::Transform* child : go.transform().children()) deactivateTree(child->gameObject());
    go.setActive(false);
}
}  // namespace

void EventAnimation::setFalse() { deactivateTree(gameObject()); }
