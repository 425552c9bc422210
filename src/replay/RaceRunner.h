// A headless race from the command line (ridgeflip --headless --level B-S --autoplay
// --report json, or --inputs FILE): selects the level, loads and checks the input track,
// puts a RideDriver into the race scene when it loads, asks for the race scene, and stops the
// loop at the goal, once the free continues are used up, or after maxTime of game time.
// The scenes must be registered (RaceScene::registerScenes) before start.
//
//   RaceRunner runner;
//   if (!runner.start(app, RaceRunner::Config::fromOptions(opts, RF_VERSION), error)) fail(error);
//   app.run();
//   if (!runner.error().empty()) fail(runner.error());
//   std::cout << runner.report().toJson() << "\n";
#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "replay/InputTrack.h"
#include "replay/RaceReport.h"

namespace eng {
class Application;
struct Options;
}  // namespace eng
class RideDriver;

class RaceRunner {
public:
    static constexpr int FRAME_RATE = 50;   ///< headless frames per second unless the options fix one

    struct Config {
        int bigMap = 0, smallMap = 0;
        bool autoplay = true;     ///< the built-in rider rides (unless an input track is given)
        std::string inputsFile;   ///< plays this track instead
        float maxTime = 600.f;    ///< s of game time
        unsigned seed = 1;
        int frameRate = FRAME_RATE;   ///< 0: real time (a ride watched in a window)
        bool quitAtEnd = true;        ///< the program ends with the race
        std::string gameVersion;
        static Config fromOptions(const eng::Options& o, std::string gameVersion);
    };

    RaceRunner() = default;
    RaceRunner(const RaceRunner&) = delete;
    RaceRunner& operator=(const RaceRunner&) = delete;

    // False with `error` naming the file and the fault when the input track is unusable. The
    // runner acts until it is destroyed (a viewer's runner is dropped when the ride is left).
    bool start(eng::Application& app, const Config& config, std::string& error);
    bool done() const { return done_; }
    // Why the race could not be run (the level could not be built), or empty.
    const std::string& error() const { return error_; }
    RaceReport report() const;
    // What was pressed, as an input track of this build (for recording autoplay rides).
    InputTrack recorded() const;

private:
    void afterFrame(eng::Application& app);
    // At the goal, once the free continues are used up or after maxTime: takes the report.
    void checkEnd();
    std::string raceProblem() const;
    std::shared_ptr<RaceRunner*> alive_ = std::make_shared<RaceRunner*>(this);   ///< its callbacks' way in
    Config config_;
    std::shared_ptr<const InputTrack> playback_;
    eng::Ref<RideDriver> driver_;
    float startTime_ = 0.f;
    int raceFrames_ = 0;   ///< frames run in the race scene
    bool done_ = false;
    std::string error_;
    RaceReport final_;
};
