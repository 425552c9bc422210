/*
 * Lists the flare in RenderRegistry from enable until disable, or destruction if that comes first.
 */
#include "engine/render/LensFlare.h"

#include "engine/render/RenderRegistry.h"

namespace eng {

LensFlare::~LensFlare() { RenderRegistry::remove(this); }
void LensFlare::onEnable() { RenderRegistry::add(this); }
void LensFlare::onDisable() { RenderRegistry::remove(this); }

}  // namespace eng
