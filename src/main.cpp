// The game binary: command line → engine services → first scene → main loop.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"

#ifndef RF_DEFAULT_ASSET_DIR
#define RF_DEFAULT_ASSET_DIR "assets"
#endif
#ifndef RF_VERSION
#define RF_VERSION "0.0.0"
#endif

namespace {

// The asset root: --data-dir, else the source tree's assets (a build run in place), else
// "assets" beside the binary's parent folder (an installed layout).
std::filesystem::path assetRoot(const eng::Options& o, const char* argv0) {
    if (!o.dataDir.empty()) return o.dataDir;
    std::error_code ec;
    if (std::filesystem::is_directory(RF_DEFAULT_ASSET_DIR, ec)) return RF_DEFAULT_ASSET_DIR;
    return std::filesystem::path(argv0).parent_path().parent_path() / "assets";
}

std::filesystem::path saveDirectory(const eng::Options& o) {
    return o.saveDir.empty() ? eng::PlayerPrefs::defaultDirectory() : std::filesystem::path(o.saveDir);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    eng::Options& opts = eng::Options::current();
    std::string error;
    if (!eng::Options::parse(args, opts, error)) {
        std::cerr << "ridgeflip: " << error << "\n\n" << eng::Options::usage();
        return 2;
    }
    if (opts.help) {
        std::cout << eng::Options::usage();
        return 0;
    }
    if (opts.version) {
        std::cout << "ridgeflip " << RF_VERSION << "\n";
        return 0;
    }

    std::filesystem::path root = assetRoot(opts, argv[0]);
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        std::cerr << "ridgeflip: asset folder " << root << " not found (use --data-dir DIR)\n";
        return 1;
    }
    eng::Resources::setRoot(root);

    std::filesystem::path saveDir = saveDirectory(opts);
    if (saveDir.empty()) {
        std::cerr << "ridgeflip: no save folder: set XDG_DATA_HOME or HOME, or pass --save-dir DIR\n";
        return 1;
    }
    eng::PlayerPrefs prefs(saveDir);
    eng::PlayerPrefs::setCurrent(&prefs);
    if (opts.printSave) {
        std::cout << prefs.dumpJson() << "\n";
        return 0;
    }

    std::cerr << "ridgeflip: nothing to play yet in this build; see --help\n";
    return 1;
}
