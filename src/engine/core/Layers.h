// The 32 named object layers. Layer 0 is "Default"; the game names the others at start.
// The physics collision matrix and ray-cast masks use these indices.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace eng {

class Layers {
public:
    static constexpr int kCount = 32;
    static int nameToLayer(std::string_view name);        ///< -1 when no layer has that name
    static const std::string& layerToName(int layer);     ///< "" for unnamed or out of range
    static void setName(int layer, std::string name);
    static unsigned mask(std::string_view name);           ///< bit of that layer, 0 when unknown
    static void resetForTests();
};

}  // namespace eng
