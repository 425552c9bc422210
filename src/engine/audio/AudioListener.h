// Marks the ears of the scene (normally on the camera): each frame hands its world pose to the
// current AudioDevice, which spatial sources are heard from.
#pragma once
#include "engine/core/Component.h"

namespace eng {

class AudioListener : public Component {
    RF_COMPONENT(AudioListener)
public:
    void lateUpdate() override;
};

}  // namespace eng
