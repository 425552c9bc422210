// An animation clip: keyed curves on object properties, events, wrap mode.
#include "FuzzInput.h"
#include "engine/anim/AnimationClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpGame();
    std::string error;
    (void)eng::AnimationClip::parse(fuzz::text(data, size), "fuzz.clip.json", &error);
    return 0;
}
