// The command line of the game binary, parsed once at start and read by the game
// (which level to start, autoplay, input track, report, screenshot).
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct Options {
    static constexpr float MAX_SECONDS = 86400.f;   ///< --at and --max-time: a day of game time at most

    bool headless = false;
    bool fullscreen = false;
    bool gles = false;            ///< draw through OpenGL ES 3.0, as on phones
    int width = 800, height = 480;
    std::optional<std::pair<int, int>> level;   ///< big map, small map
    bool autoplay = false;
    std::string inputsFile;
    std::string replayFile;       ///< --replay: a recorded ride to watch
    std::string report;           ///< "" or "json"
    std::string screenshotFile;
    float screenshotAt = 0.f;     ///< game seconds
    std::string dataDir;          ///< asset root; default: the assets folder next to the binary's source
    std::string saveDir;
    unsigned seed = 1;
    int fixedFrame = 0;           ///< >0: every frame advances exactly 1/N s
    static constexpr int FPS_UNSET = -1;
    int fps = FPS_UNSET;          ///< --fps: frames a second at most, 0 no limit; unset: the settings' limit
    float maxTime = 600.f;        ///< headless: give up after this much game time
    bool printSave = false;
    bool validateContent = false;
    bool help = false;
    bool version = false;

    // A race simulated for a report, a test or a tool rather than played.
    bool simulated() const { return headless || autoplay || !inputsFile.empty(); }

    static Options& current();

    // Parses argv ("--name value" or "--name=value"); false with `error` set on an unknown
    // option or a bad value.
    static bool parse(const std::vector<std::string>& args, Options& out, std::string& error);
    static std::string usage();
};

}  // namespace eng
