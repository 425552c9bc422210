/*
 * Loads eight textures into static shared pointers, which belong to the class and not to an
 * instance, and separately lets go of the map texture.
 */
#include "level/TextureUnload.h"

#include "engine/core/Log.h"
#include "level/LiveInstance.h"

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

void TextureUnload::awake() { becomeLiveInstance(*this, textureManager, "TextureUnload"); }

void TextureUnload::loadTexture() {
    const std::pair<std::shared_ptr<eng::Texture>*, const char*> kTextures[] = {
        {&daoju1, "Texture/daoju1"}, {&daoju2, "Texture/daoju2"},   {&daoju4, "Texture/daoju4"},
        {&daoju5, "Texture/daoju5"}, {&car2, "Texture/car2"},       {&car1, "Texture/car1"},
        {&jizhuangxiang, "Texture/jizhuangxiang"}, {&cheku, "Texture/cheku"},
    };
    for (auto& [field, path] : kTextures) {
        // Skips textures already held, so a repeated call tries only the missing ones.
        if (*field) continue;
        std::string error;
        *field = eng::Texture::load(path, &error);
        if (!*field) eng::logProblem("textures: " + error);
    }
}

void TextureUnload::unLoadMap() {
    // Dropped first, so this pointer no longer owns the texture when unused resources are
    // released.
    map.reset();
    eng::Resources::releaseUnused();
}
