// Process-wide holders: the first instance becomes the live one and is kept across scene
// loads under its class's name; any later instance removes its own object.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

template <class T>
void becomeLiveInstance(T& self, eng::Ref<T>& live, const char* name) {
    if (live && live.get() != &self) {
        eng::destroy(self.gameObject());
        return;
    }
    live = &self;
    self.gameObject().setName(name);
    self.gameObject().dontDestroyOnLoad();
}
