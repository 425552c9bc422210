/*
 * Keeps the one current settings object, built on first use.
 */
#include "engine/render/RenderSettings.h"

namespace eng {

RenderSettings& RenderSettings::current() {
    static RenderSettings s;
    return s;
}

}  // namespace eng
