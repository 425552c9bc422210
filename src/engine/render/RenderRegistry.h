// The drawable components that are enabled on active objects, in the order they came. Each
// adds itself in onEnable and leaves in onDisable (and on destruction), so the renderer never
// walks the scene graph.
#pragma once
#include <algorithm>
#include <vector>

namespace eng {

class RenderRegistry {
public:
    template <class T> static std::vector<T*>& list() {
        static std::vector<T*> items;
        return items;
    }
    template <class T> static void add(T* c) {
        auto& l = list<T>();
        if (std::find(l.begin(), l.end(), c) == l.end()) l.push_back(c);
    }
    template <class T> static void remove(T* c) { std::erase(list<T>(), c); }
};

}  // namespace eng
