// The motorcycles' property table and trait files, and the tuning read from the table.
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "vehicle/MotorProperty.h"
#include "vehicle/MotorTraits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::text(data, size);
    MotorProperty property;
    std::string error;
    if (MotorProperty::parse(text, "fuzzProperty.txt", property, &error))
        for (int f = 0; f < MotorProperty::FIELD_COUNT; ++f) (void)property.value(f, 0.2f, 1.f, 0.5f);
    MotorTraits traits;
    std::vector<std::string> errors;
    (void)MotorTraits::parse(text, "fuzzTraits.txt", traits, errors);
    return 0;
}
