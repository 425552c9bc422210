// Keeps the shared level textures loaded for the whole program. The first instance becomes the
// live one and survives scene loads; later ones remove their own object.
#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace eng {
class Texture;
}

class TextureUnload : public eng::Component {
    RF_COMPONENT(TextureUnload)
public:
    inline static eng::Ref<TextureUnload> textureManager;
    inline static std::shared_ptr<eng::Texture> daoju1, daoju2, daoju4, daoju5, car1, car2, jizhuangxiang, cheku, map;

    void awake() override;
    static void loadTexture();
    static void unLoadMap();
};
