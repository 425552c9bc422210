// A recorded race kept as a file: which level and motorcycle, whether it finished and in what
// race time, its input track (the --inputs form with the build's fingerprint: it replays only
// on the same build) and its poses (they play anywhere). The best finished run of each level
// is kept in the save folder as runs/motorB_S.run, replaced only by a better one.
//
// File: one text line "ridgeflip-run 1 level=B-S motor=M finished=0|1 race_time=S", the input
// track's text, a line "ridgeflip-poses", then the poses in binary (PoseTrack::write).
#pragma once
#include <filesystem>
#include <string>

#include "replay/InputTrack.h"
#include "replay/PoseTrack.h"

struct RunRecord {
    static constexpr int FORMAT = 1;
    static constexpr const char* MAGIC = "ridgeflip-run";
    static constexpr const char* POSES = "ridgeflip-poses";

    int bigMap = 0, smallMap = 0;
    int motorIndex = 0;
    bool finished = false;
    float raceTime = 0.f;   ///< s on the race clock at the goal
    InputTrack inputs;
    PoseTrack poses;

    // Finished beats not finished; between finished runs the lower race time wins (a tie keeps
    // the run already kept).
    bool betterThan(const RunRecord& kept) const;

    std::string toBytes() const;
    // False with `error` naming the file and what is wrong.
    static bool parse(const std::string& bytes, const std::string& fileName, RunRecord& out, std::string& error);
    static bool load(const std::filesystem::path& file, RunRecord& out, std::string& error);
    // Written whole or not at all: a temporary file, synced, renamed over the old one.
    bool save(const std::filesystem::path& file, std::string& error) const;

    // Where the best run of a level is kept under the save folder.
    static std::filesystem::path bestFile(const std::filesystem::path& saveDir, int bigMap, int smallMap);
    // Keeps `run` as the level's best when it finished and beats the one kept (or none is kept,
    // or the kept one cannot be read: that is reported in `error` and replaced). True when
    // `run` was written.
    static bool offerBest(const std::filesystem::path& saveDir, const RunRecord& run, std::string& error);
};
