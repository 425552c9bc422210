// A recorded input track (--inputs, stored solutions).
#include "FuzzInput.h"
#include "replay/InputTrack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputTrack track;
    std::string error;
    (void)InputTrack::parse(fuzz::text(data, size), "fuzz.inputs", track, error);
    return 0;
}
