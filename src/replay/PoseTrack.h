// The recorded look of a ride: the world pose of every moving part of the motorcycle and the
// rider (each part carrying a rigid body: the frame, the wheels, the rider's bones), sampled
// every SAMPLE_STEPS physics steps on the race clock. A ghost or a pose replay draws it as it
// stands, with no simulation, so it plays on any build.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

struct PartPose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    bool operator==(const PartPose&) const = default;
};

class PoseTrack {
public:
    static constexpr int SAMPLE_STEPS = 2;   ///< physics steps between samples (25 a second)

    int motorIndex = 0;               ///< which motorcycle model the parts belong to
    int bikerIndex = 0;               ///< which rider model
    std::vector<std::string> parts;   ///< part names: the motorcycle's, then the rider's
    size_t motorParts = 0;            ///< how many of `parts` are the motorcycle's

    bool empty() const { return times_.empty(); }
    size_t sampleCount() const { return times_.size(); }
    float startTime() const { return times_.empty() ? 0.f : times_.front(); }
    float endTime() const { return times_.empty() ? 0.f : times_.back(); }
    float timeOf(size_t sample) const { return times_[sample]; }
    const PartPose& pose(size_t sample, size_t part) const { return poses_[sample * parts.size() + part]; }

    // Adds the poses of every part at race time `t`. A sample at or before the last one (the
    // clock went back: a restart from a checkpoint) first drops the samples from there on.
    void addSample(float t, const std::vector<PartPose>& partPoses);
    // The pose of `part` at race time `t`: between the two samples around it, held at the ends.
    PartPose at(size_t part, float t) const;

    // The binary form written after a text header line (see RunRecord); little-endian floats.
    void write(std::string& out) const;
    // Reads what `write` wrote from `in` at `pos`; false with `error` saying what is wrong.
    bool read(const std::string& in, size_t& pos, std::string& error);

private:
    std::vector<float> times_;
    std::vector<PartPose> poses_;   ///< samples × parts
};
