// Switching scenes. Every change passes through the transition scene: a request remembers
// the scene wanted and loads MIDDLE, whose driver frees what nothing uses any more and asks
// again, which then loads the remembered scene.
#pragma once

class ApplicationLevel {
public:
    static constexpr int CHOOSE_LEVEL = 0;   ///< the menus
    static constexpr int PLAY_GAME = 1;      ///< the race
    static constexpr int MIDDLE = 2;         ///< the transition scene

    inline static int toLevel = CHOOSE_LEVEL;   ///< the scene to load after the transition scene

    static void LoadLevel(int level);
};
