// Loads and builds every level, then reads every other file of the game's data (GameFiles),
// and lists every problem found (file, record, field). Expects the component types to be registered and the asset root set.
#pragma once
#include <vector>

#include "level/LevelProblem.h"

std::vector<LevelProblem> validateContent();
