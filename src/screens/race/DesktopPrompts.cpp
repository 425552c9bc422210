/*
 * Walks an object tree depth first, past matches too, and deactivates each object named NAME when
 * prompts are off.
 */
#include "screens/race/DesktopPrompts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {
void hidePrompts(eng::GameObject& go) {
    if (go.name() == DesktopPrompts::NAME) go.setActive(false);
    for (eng::Transform* child : go.transform().children()) hidePrompts(child->gameObject());
}
}  // namespace

void DesktopPrompts::apply(eng::GameObject& root) {
    if (!shown) hidePrompts(root);
}
