/*
 * Gathers the drawable elements afresh on each call, sorts them by depth and lets each append its
 * quads to one list, so the order of the batches is the drawing order.
 */
#include "engine/gui/GUILayer.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/gui/GUIElement.h"

namespace eng {

std::vector<GUIElement*> GUILayer::elements() {
    std::vector<std::pair<float, GUIElement*>> byDepth;
    for (Scene* scene : SceneManager::instance().liveScenes())
        for (GameObject* go : scene->objects()) {
            if (!go->activeInHierarchy()) continue;
            for (GUIElement* e : go->getComponents<GUIElement>())
                if (e->enabled()) byDepth.emplace_back(e->depth(), e);
        }
    // Stability keeps equal depths in the order they were gathered; an unstable sort could make
    // overlapping elements swap.
    std::stable_sort(byDepth.begin(), byDepth.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<GUIElement*> out;
    out.reserve(byDepth.size());
    for (const auto& entry : byDepth) out.push_back(entry.second);
    return out;
}

GUIDrawList GUILayer::drawList(glm::vec2 screenSize) {
    GUIDrawList list;
    for (GUIElement* e : elements()) e->draw(list, screenSize);
    return list;
}

}  // namespace eng
