// The ground light-map text: pieces of index and scale/offset.
#include "FuzzInput.h"
#include "level/GroundLightMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<LevelProblem> problems;
    auto pieces = GroundLightMap::parse(fuzz::text(data, size), "fuzz_txt", &problems);
    (void)GroundLightMap::wholeGroundPiece(pieces);
    return 0;
}
