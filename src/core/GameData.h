// What is selected (level, motorcycle, rider) and what state the running race is in.
// Process-wide; every race component reads it, most stop their work on isOver or isFail.
#pragma once
#include <functional>

class GameData {
public:
    inline static int bigMapIndex = 0;      ///< 0..3
    inline static int smallMapIndex = 0;    ///< 0..14; 15 is the teaching level
    inline static int motorIndex = 0;
    inline static int bikerIndex = 0;
    // Upgrade levels of the selected motorcycle: speed, acceleration, handling, stability,
    // free continues.
    inline static int motorSpeedLevel = 0;
    inline static int motorAccLevel = 0;
    inline static int motorFixbleLevel = 0;
    inline static int stablityLevel = 0;
    inline static int retryCountLevel = 0;
    inline static bool isTeach = false;
    inline static bool isOver = false;      ///< goal reached
    inline static bool isFail = false;      ///< crashed (or frozen after the goal)
    inline static bool isStart = false;     ///< the rider has moved at least once this run
    inline static int isRestartScene = 0;   ///< 0 load a scene, 1 restart inside it, 3 next small map inside it
    inline static bool isToLevel = false;
    inline static bool isToGarage = false;
    inline static bool isToLimit = false;
    inline static bool isToStartPage = false;   ///< back from a watched ride: the level's start page
    inline static bool isAllScreen = false;
    inline static bool isPlay = false;
    inline static bool isListUse = false;
    inline static bool isFirstLoading = false;
    inline static bool isInSea = false;
    inline static bool isHeavyObj = false;
    inline static int fanCount = 0;
    inline static int rollCount = 0;
    inline static int liftCount = 0;
    inline static bool isGravity = true;
    inline static bool isSmallScreen = false;
    inline static float addBounds = 0.f;

    static constexpr int SMALL_SCREEN_WIDTH = 500;   ///< pixels; narrower screens reduce effects
    static constexpr int TEACH_SMALL_MAP = 15;

    // Hooks the later layers fill: the screen width in pixels (unset: not a small screen) and
    // the re-initialisation of the lighting table.
    inline static std::function<int()> screenWidth;
    inline static std::function<void()> lightingTableInit;

    // End of the save-data load, with the saved control setting and bonus factor.
    static void init(int savedUseGravity, float savedBounds);
    static void chooseBigMap(int index) { bigMapIndex = index; }
    static void chooseSmallMap(int index) { smallMapIndex = index; }

    // The level number of texts and analytics: big × 15 + small + 1 (the teaching level is 16).
    static int levelNumber() { return bigMapIndex * 15 + smallMapIndex + 1; }
};
