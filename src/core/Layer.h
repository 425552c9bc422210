// Names of the collision layers the engine's layer table defines; contacts are told apart by them.
#pragma once

class Layer {
public:
    static constexpr const char* SKYBOX = "skyBox";
    static constexpr const char* BIKER = "biker";           ///< rider bones
    static constexpr const char* MOTOR = "motor";           ///< every motorcycle part
    static constexpr const char* TRIGGER = "sceneTrigger";
    static constexpr const char* MOVE_OBJ = "moveObj";
    static constexpr const char* ROTATE_BUCKET = "rotateBucket";
    static constexpr const char* ROTATE_PLATE = "rotatePlate";
    static constexpr const char* FIRE_BUCKET = "fireBucket";
    static constexpr const char* ROLL_BUCKET = "rollBucket";
    static constexpr const char* FIXED_PLATE = "fixedPlate";
    static constexpr const char* BAKED_OBJ = "bakedObj";    ///< static level geometry, hit by ground rays
};
