// Recorded runs: which run is better, the file's round trip and its damage reports, the best
// run kept and replaced only by a better one, and the pose track's sampling.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "replay/PoseTrack.h"
#include "replay/RunRecord.h"

namespace {
namespace fs = std::filesystem;

// Builds five samples 0.04 apart, at 0 to 0.16. Part 0 moves to z = 2 × s and turns 0.1 radian
// further about x with each sample, while part 1 stays one unit higher, half a unit ahead and
// unturned. Since z changes with each sample and differs between the parts, a test that reads the
// wrong sample or part gets a different pose.
PoseTrack twoParts() {
    PoseTrack t;
    t.motorIndex = 2;
    t.parts = {"motorBody", "Bip02"};
    t.motorParts = 1;
    for (int s = 0; s < 5; ++s) {
        const float f = static_cast<float>(s);
        t.addSample(0.04f * f, {{{0.f, 1.f, 2.f * f}, glm::angleAxis(0.1f * f, glm::vec3(1, 0, 0))},
                                {{0.f, 2.f, 2.f * f + 0.5f}, glm::quat(1, 0, 0, 0)}});
    }
    return t;
}

// Only the result and the time vary; level, inputs and poses are fixed, so two of these runs can
// differ in rank by nothing else. The tilt value -0.4375 is -7/16, which a float holds exactly.
RunRecord run(bool finished, float time) {
    RunRecord r;
    r.bigMap = 0;
    r.smallMap = 4;
    r.finished = finished;
    r.raceTime = time;
    r.inputs.gameVersion = "test";
    r.inputs.physicsHash = "00ff";
    r.inputs.add(0, RideControl::Acc, true);
    r.inputs.add(12, RideControl::Tilt, true, -0.4375f);
    r.inputs.add(20, RideControl::Raise, true);
    r.poses = twoParts();
    return r;
}

// The process id keeps test processes running at the same time apart. The directory is removed at
// both ends but not created here, so whatever saves into it has to create it first.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("rf_runs_" + std::to_string(::getpid()));
    TempDir() { fs::remove_all(path); }
    ~TempDir() { fs::remove_all(path); }
};

// Finishing is weighed before time: a finished 30 beats an unfinished 10. Equal times are not
// better, so a tie leaves the kept run in place, and an unfinished run beats nothing, not even a
// slower unfinished one.
TEST(RunRecord, AFinishedRunBeatsAnUnfinishedOneThenTheLowerTimeWins) {
    struct Case {
        bool finished;
        float time;
        bool keptFinished;
        float keptTime;
        bool better;
    };
    for (const Case& c : {Case{true, 30.f, false, 10.f, true}, Case{true, 30.f, true, 31.f, true},
                          Case{true, 31.f, true, 30.f, false}, Case{true, 30.f, true, 30.f, false},
                          Case{false, 10.f, true, 30.f, false}, Case{false, 10.f, false, 30.f, false}}) {
        SCOPED_TRACE(std::to_string(c.time) + " vs " + std::to_string(c.keptTime));
        EXPECT_EQ(run(c.finished, c.time).betterThan(run(c.keptFinished, c.keptTime)), c.better);
    }
}

TEST(RunRecord, AFileReadsBackAsItWasWritten) {
    TempDir dir;
    // 21.88 has no exact binary form, so the exact comparison of raceTime below holds only if the
    // file carries enough of the number to give back the same float.
    const RunRecord r = run(true, 21.88f);
    std::string error;
    const fs::path file = dir.path / "a.run";
    ASSERT_TRUE(r.save(file, error)) << error;
    RunRecord back;
    ASSERT_TRUE(RunRecord::load(file, back, error)) << error;
    // Comparing the bytes covers whatever toBytes writes, but a field it left out would go
    // unnoticed on both sides; the field checks that follow close that gap for the time, the
    // inputs and the poses.
    EXPECT_EQ(back.toBytes(), r.toBytes());
    EXPECT_EQ(back.raceTime, 21.88f);
    EXPECT_EQ(back.inputs.events, r.inputs.events) << "the tilt reading survives exactly";
    EXPECT_EQ(back.poses.parts, r.poses.parts);
    EXPECT_EQ(back.poses.pose(3, 0), r.poses.pose(3, 0));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator{}), 1) << "no temporary left";
}

TEST(RunRecord, ADamagedFileIsReportedWithItsNameAndWhatIsWrong) {
    // Both cut cases start from these valid bytes: one ends just where the poses' heading would
    // begin, the other keeps the heading and loses only the last nine bytes.
    const std::string good = run(true, 20.f).toBytes();
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    for (const Case& c : std::vector<Case>{
             {"not a run", "hello\n", "not a recorded run"},
             {"other format", "ridgeflip-run 9 level=0-1\n", "another format"},
             {"no level", "ridgeflip-run 1 motor=0 finished=1 race_time=3\n", "names no level"},
             {"cut before the poses", good.substr(0, good.find("ridgeflip-poses")), "poses are missing"},
             {"cut inside the poses", good.substr(0, good.size() - 9), "end early"},
         }) {
        SCOPED_TRACE(c.name);
        RunRecord out;
        std::string error;
        EXPECT_FALSE(RunRecord::parse(c.bytes, "best.run", out, error));
        // Searching backwards from position 0 can match only at the start, so this asks that the
        // message begins with the file's name.
        EXPECT_EQ(error.rfind("best.run", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(RunRecord, TheBestRunIsKeptAndReplacedOnlyByABetterOne) {
    TempDir dir;
    std::string error;
    // Level 0 and 4 are the bigMap and smallMap that run() sets; with other numbers the checks
    // would look at a file offerBest does not write here.
    const fs::path best = RunRecord::bestFile(dir.path, 0, 4);
    EXPECT_FALSE(RunRecord::offerBest(dir.path, run(false, 10.f), error)) << "an unfinished run is never kept";
    EXPECT_FALSE(fs::exists(best));
    EXPECT_TRUE(RunRecord::offerBest(dir.path, run(true, 30.f), error)) << error;
    EXPECT_FALSE(RunRecord::offerBest(dir.path, run(true, 31.f), error)) << "slower";
    EXPECT_FALSE(RunRecord::offerBest(dir.path, run(true, 30.f), error)) << "as fast";
    RunRecord kept;
    ASSERT_TRUE(RunRecord::load(best, kept, error)) << error;
    EXPECT_EQ(kept.raceTime, 30.f);
    EXPECT_TRUE(RunRecord::offerBest(dir.path, run(true, 25.5f), error)) << error;
    ASSERT_TRUE(RunRecord::load(best, kept, error)) << error;
    EXPECT_EQ(kept.raceTime, 25.5f);

    // A kept file that cannot be read is reported and replaced, not kept forever.
    std::ofstream(best, std::ios::trunc) << "garbage";
    // The call below succeeds and still fills in the error, so the old text is cleared to be sure
    // the message comes from it. A caller cannot take a non-empty error for a refusal: 40 seconds
    // is slower than the lost 25.5 but is accepted, because the garbage gives no time to compare
    // with.
    error.clear();
    EXPECT_TRUE(RunRecord::offerBest(dir.path, run(true, 40.f), error));
    EXPECT_NE(error.find(best.string()), std::string::npos) << error;
    ASSERT_TRUE(RunRecord::load(best, kept, error)) << error;
    EXPECT_EQ(kept.raceTime, 40.f);
}

TEST(PoseTrack, APoseAtASampleTimeIsTheRecordedOneAndBetweenSamplesItBlends) {
    const PoseTrack t = twoParts();
    // The comparison is exact, so at a sample's own time the recorded pose must come back without
    // any rounding from a blend.
    for (size_t s = 0; s < t.sampleCount(); ++s)
        for (size_t part = 0; part < 2; ++part) EXPECT_EQ(t.at(part, t.timeOf(s)), t.pose(s, part));
    // Part 0 has z = 2 at 0.04 and z = 4 at 0.08, which makes 3 at 0.06.
    const PartPose mid = t.at(0, 0.06f);   // halfway between samples 1 and 2
    EXPECT_NEAR(mid.position.z, 3.f, 1e-4f);
    EXPECT_EQ(t.at(1, -5.f), t.pose(0, 1)) << "held before the first sample";
    EXPECT_EQ(t.at(1, 99.f), t.pose(4, 1)) << "held after the last";
}

TEST(PoseTrack, AClockGoingBackDropsTheSamplesFromThereOn) {
    PoseTrack t = twoParts();   // samples at 0, 0.04 … 0.16
    // The new time equals that of sample 2, so the samples at 0.08, 0.12 and 0.16 go, those at 0
    // and 0.04 stay, and the new one becomes index 2 of three. A sample at the same time is
    // replaced, not doubled.
    t.addSample(0.08f, {{{9.f, 9.f, 9.f}, {}}, {{9.f, 9.f, 9.f}, {}}});   // a restart from a checkpoint
    ASSERT_EQ(t.sampleCount(), 3u);
    EXPECT_EQ(t.endTime(), 0.08f);
    EXPECT_EQ(t.pose(2, 0).position, glm::vec3(9.f));
}

}  // namespace
