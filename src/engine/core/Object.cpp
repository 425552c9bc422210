/*
 * Holds the pointer to the Ref notes, null while no template is being copied.
 */
#include "engine/core/Ref.h"

namespace eng {
RefFixup* RefFixup::active = nullptr;
}
