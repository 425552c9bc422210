// A PNG picture: its header when loaded, its pixels when drawn.
#include <string>

#include "FuzzInput.h"
#include "engine/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    if (auto t = eng::Texture::fromPng(std::string(fuzz::text(data, size)), "fuzz.png", &error)) (void)t->readable(&error);
    return 0;
}
