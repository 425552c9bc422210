/*
 * Keeps one table of layer names, made on first use, and turns names into indices and bit masks.
 */
#include "engine/core/Layers.h"

namespace eng {

namespace {
std::array<std::string, Layers::kCount>& names() {
    static std::array<std::string, Layers::kCount> n = [] {
        std::array<std::string, Layers::kCount> a;
        a[0] = "Default";
        return a;
    }();
    return n;
}
}  // namespace

int Layers::nameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, and an empty name would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names()[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::layerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= kCount) return none;
    return names()[static_cast<size_t>(layer)];
}

void Layers::setName(int layer, std::string name) {
    // Layer 0 keeps its name, and an index outside 1 to 31 is ignored.
    if (layer > 0 && layer < kCount) names()[static_cast<size_t>(layer)] = std::move(name);
}

unsigned Layers::mask(std::string_view name) {
    int l = nameToLayer(name);
    // Layer 3 gives 1u << 3, which is 8.
    return l < 0 ? 0u : (1u << l);
}

void Layers::resetForTests() {
    names() = {};
    names()[0] = "Default";
}

}  // namespace eng
