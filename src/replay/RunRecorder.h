// Records every race: in each race scene it samples the poses of the motorcycle's and the
// rider's moving parts on the race clock (every PoseTrack::SAMPLE_STEPS steps, from the first
// movement), and at the goal makes the run's record: the poses, the input track the
// motorcycle's controls logged (with this build's fingerprint) and the race time. The record
// stays available as `lastRun`; with a save folder set the level's best run is kept there.
//
//   RunRecorder::install(saveDir, RF_VERSION);   // once, before the first race scene loads
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "replay/PoseTrack.h"
#include "replay/RunRecord.h"

class Controler;

class RunRecorder : public eng::Component {
    RF_COMPONENT(RunRecorder)
public:
    // Puts a recorder into every race scene from now on (call once per scene manager). An
    // empty `saveDir` keeps no best runs (a simulated race without --save-dir writes nothing
    // of the player's).
    static void install(std::filesystem::path saveDir, std::string gameVersion);
    static const std::filesystem::path& saveDir();
    static const std::string& gameVersion();
    // The last finished race's record, or nullptr before the first goal.
    static std::shared_ptr<const RunRecord> lastRun();

    const PoseTrack& poses() const { return poses_; }

    void lateFixedUpdate() override;

private:
    bool findParts(Controler& hub);
    void sample(Controler& hub);
    void finish(Controler& hub);

    PoseTrack poses_;
    eng::Ref<Controler> hub_;   ///< found once: a search of the scene each step is dear
    std::vector<eng::Ref<eng::Transform>> partRefs_;
    std::vector<PartPose> now_;   ///< the sample being taken (kept: no allocation per sample)
    int lastStep_ = -1;
    bool finished_ = false;
};
