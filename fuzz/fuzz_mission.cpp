// The mission file: records of three (type, value) pairs.
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "core/MissionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> errors;
    (void)MissionFile::parse(fuzz::text(data, size), errors);
    return 0;
}
