/*
 * Fills the two per-map tables, which hold zeros and empty names until init runs.
 */
#include "core/AdjustData.h"

void AdjustData::init() {
    mapLockStar = {0, 35, 70, 105};
    smallMapDestribe = {"PORT", "GORGE", "DESERT", "SNOW MOUNTAIN"};
}
