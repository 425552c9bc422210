// Connects the lighting of levels to the save-data load: the terrain base table, the fog and
// ambient light and the light rig of the selected level are set up again at each load.
// Called once by the application at start.
#pragma once

void installLightingHooks();
