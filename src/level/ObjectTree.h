// Walking a level object's children while the walk itself adds children of its own.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"

inline std::vector<eng::GameObject*> directChildren(eng::GameObject& go) {
    std::vector<eng::GameObject*> out;
    for (eng::Transform* c : go.transform().children()) out.push_back(&c->gameObject());
    return out;
}
