/*
 * Passes its object's position and rotation to whichever device is current at each lateUpdate.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Transform.h"

namespace eng {

void AudioListener::lateUpdate() { AudioDevice::current().setListener(transform().position(), transform().rotation()); }

}  // namespace eng
