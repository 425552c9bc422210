/*
 * Moves race statistics between live values and checkpoint copies through one list of pairs, so
 * restoring, snapshotting and clearing cover the same fields. checkPointRefresh records the place
 * and calls countMessage; a later init overwrites the live values with that snapshot. After reset
 * both sides are empty, so the next init starts from zero.
 */
#include "core/GamingStorageData.h"

#include <algorithm>

#include "core/AdjustData.h"
#include "engine/core/Time.h"

namespace {

// Calls f(live, checkpoint copy) for every statistic kept twice.
template <class F> void eachPair(F f) {
    using S = GamingStorageData;
    // The argument order matters: init copies the second into the first, countMessage the first
    // into the second.
    f(S::getCoinCount, S::checkPointGetCoinCount);
    f(S::inAirTime, S::checkPointReachInAirTime);
    f(S::inAirTimeOnce, S::checkPointReachInAirTimeOnce);
    f(S::forwardRotationCount, S::checkPointForwardRotationCount);
    f(S::forwardRotationCountOnce, S::checkPointForwardRotationCountOnce);
    f(S::negativeRotationCount, S::checkPointNegativeRotationCount);
    f(S::negativeRotationCountOnce, S::checkPointNegativeRotationCountOnce);
    f(S::flamePushTime, S::checkPointFlamePushTime);
    f(S::useFlamePushTime, S::checkPointUseFlamePushTime);
    f(S::pickUpCoin, S::checkPointPickUpCoin);
}

template <class T> void copyValue(T& to, const T& from) { to = from; }
// Vectors pick this more specialised overload. copyList clears its target first, so both arguments
// must be different vectors.
template <class T> void copyValue(std::vector<T>& to, const std::vector<T>& from) { GamingStorageData::copyList(to, from); }

}  // namespace

void GamingStorageData::init(float time) {
    startTime = time;
    eachPair([](auto& live, auto& copy) { copyValue(live, copy); });
}

void GamingStorageData::countMessage() {
    checkPointReachTime = eng::Time::time - startTime;
    eachPair([](auto& live, auto& copy) { copyValue(copy, live); });
}

void GamingStorageData::checkPointRefresh(int index, const glm::vec3& position) {
    checkPointMaxIndex = index;
    checkPointStartPosition = position;
    countMessage();
}

void GamingStorageData::addFlamePush(float seconds) {
    if (isFlamePushing) return;
    flamePushTime = std::min(flamePushTime + seconds, AdjustData::maxFlameTime);
}

void GamingStorageData::reduceFlamePush(float seconds) {
    flamePushTime -= seconds;
    // The full step counts as used even when less was left: 0.1 reduced by 0.3 leaves 0 and adds
    // 0.3 here.
    useFlamePushTime += seconds;
    if (flamePushTime < 0.f) flamePushTime = 0.f;
}

void GamingStorageData::reset() {
    isStartPlay = true;
    retryCount = 0;
    checkPointMaxIndex = -1;
    checkPointStartPosition = glm::vec3(0.f);
    checkPointReachTime = 0.f;
    startTime = 0.f;
    isFlamePushing = false;
    eachPair([](auto& live, auto& copy) {
        live = {};
        copy = {};
    });
}
