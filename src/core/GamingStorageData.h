// Statistics of the running race, each kept twice: the live value and its checkpoint copy.
// countMessage takes the snapshot (at a checkpoint and at the goal); init puts the snapshot
// back into the live values when a race starts or resumes. The result is read from the copy.
#pragma once
#include <vector>

#include <glm/vec3.hpp>

class GamingStorageData {
public:
    inline static int getCoinCount = 0;
    inline static int checkPointGetCoinCount = 0;
    inline static float inAirTime = 0.f;
    inline static float checkPointReachInAirTime = 0.f;
    inline static std::vector<float> inAirTimeOnce;
    inline static std::vector<float> checkPointReachInAirTimeOnce;
    inline static int forwardRotationCount = 0;
    inline static int checkPointForwardRotationCount = 0;
    inline static std::vector<int> forwardRotationCountOnce;
    inline static std::vector<int> checkPointForwardRotationCountOnce;
    inline static int negativeRotationCount = 0;
    inline static int checkPointNegativeRotationCount = 0;
    inline static std::vector<int> negativeRotationCountOnce;
    inline static std::vector<int> checkPointNegativeRotationCountOnce;
    inline static float flamePushTime = 0.f;
    inline static float checkPointFlamePushTime = 0.f;
    inline static float useFlamePushTime = 0.f;
    inline static float checkPointUseFlamePushTime = 0.f;
    inline static std::vector<bool> pickUpCoin;
    inline static std::vector<bool> checkPointPickUpCoin;

    inline static bool isStartPlay = true;
    inline static int checkPointMaxIndex = -1;
    inline static glm::vec3 checkPointStartPosition{0.f};
    inline static float checkPointReachTime = 0.f;
    inline static float startTime = 0.f;      ///< engine time at which the race clock reads zero
    inline static int retryCount = 0;
    inline static bool isFlamePushing = false;

    static void init(float time);
    static void countMessage();               ///< snapshot at the engine's current game time
    static void checkPointRefresh(int index, const glm::vec3& position);
    static void addFlamePush(float seconds);
    static void reduceFlamePush(float seconds);
    static void reset();

    template <class T> static void copyList(std::vector<T>& a, const std::vector<T>& b) {
        a.clear();
        a.insert(a.end(), b.begin(), b.end());
    }
};
