// Registers the race screens for screen layouts (with the interface framework's components):
//   {"type": "GamingClickUI", "skipPic": "path", "accButtonClickPic": "GUI/Race/accDown", ...
//    (brake, pitchUp, pitchDown, raise likewise), "cubePress": "GUI/Anim/CubeButtonPress",
//    "cubeUnpress": ..., "pausePress": ..., "pauseUnpress": ...}
//   {"type": "GamingDisplayUI", "retryCount": "path", ... every element of the display by path,
//    "rotateCountSign": ["path", "path"], "checkPointIsReachSign": ["GUI/Race/flagAhead", ...]}
// The buttons are found under the GamingClickUI object by their names. Safe to call again.
#pragma once

void registerRaceScreenComponents();
