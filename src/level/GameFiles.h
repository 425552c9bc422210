// Every file of the game's data read by the loader the game reads it with: the motorcycle
// data, the mission file, and every template, clip, curve, layout, material, physics
// material, picture and sound under the asset root, so that a damaged one is named before a
// race or a screen meets it. Expects the component types to be registered and the asset
// root set.
#pragma once
#include <vector>

#include "level/LevelProblem.h"

std::vector<LevelProblem> checkGameFiles();
