// Showing and hiding what a screen refers to, and playing a clip on it; nothing happens when
// the element or panel is not there (a layout without it, or gone with its scene).
#pragma once
#include <string_view>
#include <type_traits>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace ui {

inline eng::GameObject* objectOf(eng::GameObject* go) { return go; }
inline eng::GameObject* objectOf(eng::Component* c) { return c ? &c->gameObject() : nullptr; }

template <class T> void setShown(const eng::Ref<T>& ref, bool shown) {
    if (eng::GameObject* go = objectOf(ref.get())) go->setActive(shown);
}

template <class T> bool isShown(const eng::Ref<T>& ref) {
    const eng::GameObject* go = objectOf(ref.get());
    return go && go->activeInHierarchy();
}

// Shows the object and everything under it (a panel whose closing clip hid its whole tree).
inline void showTree(eng::GameObject& go) {
    go.setActive(true);
    for (eng::Transform* child : go.transform().children()) showTree(child->gameObject());
}
template <class T> void showTree(const eng::Ref<T>& ref) {
    if (eng::GameObject* go = objectOf(ref.get())) showTree(*go);
}

// Plays the clip on the object's animation player; false when either is missing.
template <class T> bool playClip(const eng::Ref<T>& ref, std::string_view clip) {
    eng::GameObject* go = objectOf(ref.get());
    eng::Animation* player = go ? go->getComponent<eng::Animation>() : nullptr;
    return player && player->play(clip);
}

}  // namespace ui
