// The light rig of the selected level ("Scene/Light/" + terrain base), made in the race scene
// for a new level and kept across a restart of the same one.
#pragma once
#include "engine/core/GameObject.h"

class SceneLight {
public:
    static constexpr const char* FOLDER = "Scene/Light/";
    static constexpr int RACE_SCENE = 1;
    inline static eng::Ref<eng::GameObject> lightObj;
    static void init();
};
