// Walking a level object's children while the walk itself adds children of its own, and the
// bounds of its drawn mesh.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

inline std::vector<eng::GameObject*> directChildren(eng::GameObject& go) {
    std::vector<eng::GameObject*> out;
    for (eng::Transform* c : go.transform().children()) out.push_back(&c->gameObject());
    return out;
}

// Empty when the object draws no mesh.
inline eng::Bounds meshBounds(eng::GameObject& go) {
    auto* r = go.getComponent<eng::MeshRenderer>();
    return r && r->sharedMesh() ? r->sharedMesh()->bounds() : eng::Bounds{};
}
