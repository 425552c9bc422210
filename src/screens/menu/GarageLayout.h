// Where the garage finds its parts: the elements of its screen template by their paths, its
// looks by resource path, and the turntable, the model's stand, the camera and the camera's
// goal by name in the 3D garage.
#pragma once
#include <string>

#include "engine/core/GameObject.h"

class GarageDisplayUI;

class GarageLayout {
public:
    // Points the garage's fields at its parts; false with `error` listing what is missing.
    static bool bind(GarageDisplayUI& display, eng::GameObject& garage, std::string* error);
    static eng::GameObject* goalOf(eng::GameObject& garage);
};
