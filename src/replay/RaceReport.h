// The outcome of one headless race as one JSON object (ridgeflip --report json):
//   {"level":"0-3","finished":true,"crashed":false,"race_time":41.2,"crashes":1,"front_flips":0,
//    "back_flips":2,"air_time":3.4,"nitro_used":1.5,"coins":3,"missions":[true,false,true],
//    "stars":2,"sim_time":47.9,"coins_earned":612,"save_error":null}
// race_time is the race clock at the goal (while not finished: the clock when the run ended);
// sim_time all game time simulated; coins_earned what the results credited to the save; save_error why the save does not hold the result (null
// when it does, or when the run keeps no save). Statistics of a finished race are the goal's snapshot.
#pragma once
#include <array>
#include <string>

class CT_Mission;
class CT_Result;

struct RaceReport {
    int bigMap = 0, smallMap = 0;
    bool finished = false;
    bool crashed = false;
    float raceTime = 0.f;
    int crashes = 0;
    int frontFlips = 0;
    int backFlips = 0;
    float airTime = 0.f;
    float nitroUsed = 0.f;
    int coins = 0;
    std::array<bool, 3> missions{};
    int stars = 0;
    float simTime = 0.f;
    int coinsEarned = 0;
    std::string saveError;

    // Reads the race's state: the game records, the scene's missions and result (either may be
    // missing), the race clock and the game time simulated.
    // `coinsEarned` is what the results screen credited (0 before the goal).
    static RaceReport collect(const CT_Mission* missions, const CT_Result* result, float raceClock, float simTime,
                              int coinsEarned = 0);
    std::string toJson() const;
};
