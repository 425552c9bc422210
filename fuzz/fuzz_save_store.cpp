// The save store: the input as prefs.sqlite in a save folder, opened and read by the game's
// start (every value range-checked), then written back.
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "FuzzInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "progress/FileData.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path folder = [] {
        fuzz::setUpGame();
        return fs::temp_directory_path() / ("rf_fuzz_save_" + std::to_string(::getpid()));
    }();
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (std::FILE* f = std::fopen((folder / eng::PlayerPrefs::kFileName).c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    {
        eng::PlayerPrefs prefs(folder);
        eng::PlayerPrefs::setCurrent(&prefs);
        FileData::init();
        FileData::saveCoin();
        eng::PlayerPrefs::setCurrent(nullptr);
    }
    return 0;
}
