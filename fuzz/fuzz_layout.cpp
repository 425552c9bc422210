// A screen's layout file, read as the screens read theirs: from a resource path, under an asset
// root that is the game's (every folder linked) plus a folder holding the input.
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "FuzzInput.h"
#include "ui/ScreenLayout.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path root = [] {
        fuzz::setUpGame();
        fs::path r = fs::temp_directory_path() / ("rf_fuzz_layout_" + std::to_string(::getpid()));
        fs::create_directories(r / "Fuzz");
        for (const auto& e : fs::directory_iterator(RF_ASSET_DIR))
            if (!fs::exists(r / e.path().filename())) fs::create_directory_symlink(e.path(), r / e.path().filename());
        eng::Resources::setRoot(r);
        return r;
    }();
    if (std::FILE* f = std::fopen((root / "Fuzz/input.layout.json").c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    eng::Resources::clearCache();
    std::string error;
    (void)ScreenLayout::read("Fuzz/input", &error);
    return 0;
}
