// A fingerprint of what a ride's physics depends on besides the code: the physics step, the
// current world's gravity, and the ride's data (motorcycle and rider models, motor data files, physics
// materials, the level's terrain and the placements of its description file). An input track carries it; a track recorded
// against other data is refused.
#pragma once
#include <string>

class PhysicsHash {
public:
    static std::string compute(int bigMap, int smallMap);
};
