// The drawable components that are enabled on active objects, in the order they came. Each
// adds itself in onEnable and leaves in onDisable (and on destruction), so the renderer never
// walks the scene graph. Adding and leaving take constant time: a level of many thousand
// renderers enables and destroys them one by one.
#pragma once
#include <unordered_map>
#include <vector>

namespace eng {

class RenderRegistry {
public:
    // No entry is empty; read it between changes, not while adding or removing.
    template <class T> static const std::vector<T*>& list() {
        Entries<T>& e = entries<T>();
        if (e.holes > 0) e.compact();
        return e.items;
    }
    template <class T> static void add(T* c) {
        Entries<T>& e = entries<T>();
        if (e.slot.emplace(c, e.items.size()).second) e.items.push_back(c);
    }
    template <class T> static void remove(T* c) {
        Entries<T>& e = entries<T>();
        auto it = e.slot.find(c);
        if (it == e.slot.end()) return;
        e.items[it->second] = nullptr;   // closed up by the next list(), or once half are holes
        e.slot.erase(it);
        if (++e.holes > e.items.size() / 2) e.compact();
    }

private:
    template <class T> struct Entries {
        std::vector<T*> items;                 ///< in the order they came; nullptr where one left
        std::unordered_map<T*, size_t> slot;   ///< index of each entry in `items`
        size_t holes = 0;
        void compact() {
            size_t n = 0;
            for (T* c : items)
                if (c) {
                    slot[c] = n;
                    items[n++] = c;
                }
            items.resize(n);
            holes = 0;
        }
    };
    template <class T> static Entries<T>& entries() {
        // Never destroyed: components held by other statics (cached templates) leave it while
        // the program exits, after function-local statics would already be gone.
        static auto* e = new Entries<T>();
        return *e;
    }
};

}  // namespace eng
