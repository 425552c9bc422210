/*
 * Walks up from an element to the nearest group and pulls the element towards that group's pivot.
 * The walk ends without a move at a parent that is itself an element, or at a plain parent placed
 * off zero in x or y, since the element already follows that one.
 */
#include "ui/GUI_Scale_Group.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "level/GlobalDefine.h"
#include "ui/ScreenScale.h"

namespace {
bool isElement(eng::GameObject& go) { return go.getComponent<eng::GUITexture>() || go.getComponent<eng::GUIText>(); }
}  // namespace

void GUI_Scale_Group::place(eng::Transform& element) {
    for (eng::Transform* p = element.parent(); p; p = p->parent()) {
        eng::GameObject& node = p->gameObject();
        if (isElement(node)) return;   // placed relative to its own element (a label on a button)
        if (const GUI_Scale_Group* group = node.getComponent<GUI_Scale_Group>()) {
            if (std::find(group->keep.begin(), group->keep.end(), element.gameObject().name()) != group->keep.end()) return;
            const glm::vec2 s = GlobalDefine::screenScale;
            // The scale is a divisor below, so an unset or zero one leaves the element alone.
            if (s.x <= 0.f || s.y <= 0.f) return;
            // With scale (2, 1.5) and a uniform factor of 1.5, k is (0.75, 1): a member at x 0.9
            // round a pivot at 0.5 moves to 0.8, and its y stays.
            const glm::vec2 k = glm::vec2(ScreenScale::uniform()) / s;
            const glm::vec3 at = element.localPosition();
            const glm::vec2 moved = group->pivot + (glm::vec2(at) - group->pivot) * k;
            element.setLocalPosition({moved.x, moved.y, at.z});
            return;
        }
        const glm::vec3 local = p->localPosition();
        if (local.x != 0.f || local.y != 0.f) return;   // a placed group: its members follow it
    }
}
