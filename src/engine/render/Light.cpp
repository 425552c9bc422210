/*
 * Registers the light in RenderRegistry while it is enabled; the destructor removes it as well.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderRegistry.h"

namespace eng {

Light::~Light() { RenderRegistry::remove(this); }
void Light::onEnable() { RenderRegistry::add(this); }
void Light::onDisable() { RenderRegistry::remove(this); }

}  // namespace eng
