// The level description text: records, their value groups with and without light maps.
#include "FuzzInput.h"
#include "level/LevelDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<LevelProblem> problems;
    for (const LevelRecord& r : LevelDescription::parse(fuzz::text(data, size), "fuzz.txt", &problems)) {
        std::vector<LevelPlacement> placed;
        for (bool renderer : {true, false}) r.placements(renderer, placed);
        (void)LevelDescription::suffixColliders(r.name);
    }
    for (const LevelProblem& p : problems) (void)p.text();
    return 0;
}
