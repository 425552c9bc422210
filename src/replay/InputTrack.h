// A recorded ride: the timed changes of the rider's controls, played back instead of a
// player (--inputs FILE). The header line names the game version and a hash of everything
// the ride's physics depends on, so that a track recorded by another build is refused with a
// clear message instead of replaying into a different race; so is one recorded on another CPU
// architecture or with another floating-point mode (the same steps round differently there).
//
// Text form:
//   ridgeflip-inputs 1 game=0.1.0 physics=9f3c2a7d5b1e4c60 arch=x86_64 fp=ieee-eval0
//   # seconds since the race scene started, control, state (1 pressed, 0 released)
//   0.00 acc 1
//   3.10 pitchUp 1
//   3.74 pitchUp 0
//   5.20 raise 1
//   6.04 tilt -0.4375        (tilt mode: the accelerometer's sideways reading from then on)
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vehicle/RideCommand.h"


class InputTrack {
public:
    static constexpr int FORMAT = 1;
    static constexpr const char* MAGIC = "ridgeflip-inputs";
    static constexpr size_t MAX_BYTES = 16u << 20;   ///< hours of riding; more is not a track

    std::string gameVersion;
    std::string physicsHash;
    std::string arch = buildArch();         ///< CPU architecture of the recording build
    std::string floatMode = buildFloatMode();   ///< its floating-point mode

    // This build's CPU architecture ("x86_64", "arm64" …) and floating-point mode ("ieee-eval0",
    // "fast-math-eval0", with "-fma" where the compiler fuses multiply-adds).
    static std::string buildArch();
    static std::string buildFloatMode();
    std::vector<InputEvent> events;   ///< in tick order

    static std::string_view controlName(RideControl c);
    static std::optional<RideControl> controlFromName(std::string_view name);

    // False with `error` naming the file, the line and what is wrong.
    static bool parse(std::string_view text, const std::string& fileName, InputTrack& out, std::string& error);
    static bool load(const std::filesystem::path& file, InputTrack& out, std::string& error);
    std::string toText() const;
    bool save(const std::filesystem::path& file, std::string& error) const;

    // False with `error` naming the file and saying what differs when the track was recorded
    // by another build, on another CPU architecture or with another floating-point mode.
    bool matchesBuild(const std::string& version, const std::string& hash, const std::string& fileName,
                      std::string& error) const;

    // Adds a change, keeping tick order (changes of one tick keep the order they were added in).
    void add(int tick, RideControl control, bool pressed, float value = 0.f);

    static int tickOf(float seconds);
    static float secondsOf(int tick);
};
