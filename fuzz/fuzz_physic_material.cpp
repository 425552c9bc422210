// A physics material: friction, bounce and their combine modes.
#include "FuzzInput.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/resources/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto j = eng::JsonText::parse(fuzz::text(data, size), "fuzz.physmat.json", &error);
    if (!j) return 0;
    eng::PhysicMaterial m;
    (void)eng::PhysicMaterial::fromJson(*j, "fuzz.physmat.json", m, &error);
    return 0;
}
