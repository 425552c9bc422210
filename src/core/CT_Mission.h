// The three missions of the selected level: loaded from the mission file at every race
// initialisation (and by the loading screen), turned into display texts, and tested against
// the race's checkpoint snapshot.
#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"

class Controler;

class CT_Mission : public eng::Component {
    RF_COMPONENT(CT_Mission)
public:
    static constexpr int MISSION_COUNT = 3;
    static constexpr int MISSION_ALL_COUNT = 12;
    static constexpr const char* Destribe7Other = "Total Backflips : # Count.";

    std::array<std::string, MISSION_ALL_COUNT> destribe{};
    float mission[MISSION_COUNT][2] = {};     ///< per mission: type, target value
    std::array<std::string, MISSION_COUNT> missionDestribe{};
    eng::Ref<Controler> controler;

    // Loads the selected level's missions; a missing or malformed record is reported on
    // stderr and leaves the missions as they were.
    void init();
    bool checkMissionComplete(float type, float value) const;
};
