/*
 * Walks a hierarchy into a flat list of checked references and later switches those objects on; it
 * switches nothing off.
 */
#include "ui/ActiveSet.h"

#include "engine/core/Transform.h"

namespace {
void collect(eng::Transform& t, std::vector<eng::Ref<eng::GameObject>>& out) {
    for (eng::Transform* child : t.children()) {
        if (!child) continue;
        // The object's own flag counts, so an active child under an inactive parent is kept too.
        if (child->gameObject().activeSelf()) out.emplace_back(&child->gameObject());
        collect(*child, out);
    }
}
}  // namespace

void ActiveSet::remember(eng::GameObject& root) {
    objects_.clear();
    collect(root.transform(), objects_);
}

void ActiveSet::restore() const {
    for (const auto& ref : objects_)
        if (eng::GameObject* go = ref.get()) go->setActive(true);
}
