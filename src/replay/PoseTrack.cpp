/*
 * Stores sampled poses in two flat arrays and turns them into bytes and back. times_ rises
 * strictly, and poses_ holds parts.size() entries for each time, sample after sample. addSample
 * and read both keep these two rules, and at depends on them for its binary search and its
 * division. The part list therefore has to be complete before the first sample and must not change
 * size afterwards. write and read go through the same fields in the same order, so a change to one
 * needs the other and a new kVersion.
 */
#include "replay/PoseTrack.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

void putU32(std::string& out, uint32_t v) {
    // Lowest byte first, whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
}
void putF32(std::string& out, float f) {
    uint32_t v;
    std::memcpy(&v, &f, sizeof v);
    putU32(out, v);
}
bool getU32(const std::string& in, size_t& pos, uint32_t& v) {
    // The min keeps the unsigned subtraction from wrapping when pos already lies past the end.
    if (in.size() - std::min(pos, in.size()) < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(in[pos + static_cast<size_t>(i)])) << (8 * i);
    pos += 4;
    return true;
}
bool getF32(const std::string& in, size_t& pos, float& f) {
    uint32_t v;
    if (!getU32(in, pos, v)) return false;
    std::memcpy(&f, &v, sizeof f);
    // Infinity and NaN are refused here, though pos has already moved past them.
    return std::isfinite(f);
}
bool getText(const std::string& in, size_t& pos, std::string& s) {
    uint32_t n;
    // A successful getU32 leaves pos within the text, so this subtraction cannot wrap. Names
    // longer than 256 bytes are refused.
    if (!getU32(in, pos, n) || n > 256 || in.size() - pos < n) return false;
    s.assign(in, pos, n);
    pos += n;
    return true;
}

constexpr uint32_t kMagic = 0x52534f50u;   // "POSR"
constexpr uint32_t kVersion = 1;
constexpr uint32_t kMaxParts = 256;

}  // namespace

void PoseTrack::addSample(float t, const std::vector<PartPose>& partPoses) {
    if (partPoses.size() != parts.size()) return;
    // With samples at 0, 0.04 and 0.08, adding one at 0.04 finds index 1, keeps only the first
    // sample and appends the new one as the second. A time past the end keeps everything.
    auto from = std::lower_bound(times_.begin(), times_.end(), t);
    const size_t keep = static_cast<size_t>(from - times_.begin());
    times_.resize(keep);
    poses_.resize(keep * parts.size());
    times_.push_back(t);
    poses_.insert(poses_.end(), partPoses.begin(), partPoses.end());
}

PartPose PoseTrack::at(size_t part, float t) const {
    // An empty track or an unknown part gives the default pose: the origin, without rotation.
    if (times_.empty() || part >= parts.size()) return {};
    if (t <= times_.front()) return pose(0, part);
    if (t >= times_.back()) return pose(times_.size() - 1, part);
    // The two checks above leave t strictly between the ends, so hi is at least 1 and a valid
    // index. For times 0, 0.04 and 0.08, t = 0.05 gives hi 2, lo 1 and f 0.25.
    const size_t hi = static_cast<size_t>(std::upper_bound(times_.begin(), times_.end(), t) - times_.begin());
    const size_t lo = hi - 1;
    if (t == times_[lo]) return pose(lo, part);   // exactly as recorded, not through a blend
    const float f = (t - times_[lo]) / (times_[hi] - times_[lo]);
    const PartPose& a = pose(lo, part);
    const PartPose& b = pose(hi, part);
    return {glm::mix(a.position, b.position, f), glm::slerp(a.rotation, b.rotation, f)};
}

void PoseTrack::write(std::string& out) const {
    putU32(out, kMagic);
    putU32(out, kVersion);
    putU32(out, static_cast<uint32_t>(motorIndex));
    putU32(out, static_cast<uint32_t>(bikerIndex));
    putU32(out, static_cast<uint32_t>(parts.size()));
    putU32(out, static_cast<uint32_t>(motorParts));
    for (const std::string& p : parts) {
        putU32(out, static_cast<uint32_t>(p.size()));
        out += p;
    }
    putU32(out, static_cast<uint32_t>(times_.size()));
    for (size_t s = 0; s < times_.size(); ++s) {
        putF32(out, times_[s]);
        for (size_t i = 0; i < parts.size(); ++i) {
            const PartPose& p = pose(s, i);
            for (float v : {p.position.x, p.position.y, p.position.z, p.rotation.w, p.rotation.x, p.rotation.y, p.rotation.z})
                putF32(out, v);
        }
    }
}

// Replaces the whole track. On success pos stands just behind the block; on failure the track may
// be partly filled and should be dropped.
bool PoseTrack::read(const std::string& in, size_t& pos, std::string& error) {
    *this = PoseTrack{};
    uint32_t magic, version, motor, biker, count, motorCount, samples;
    if (!getU32(in, pos, magic) || magic != kMagic || !getU32(in, pos, version)) {
        error = "the poses are missing or damaged";
        return false;
    }
    if (version != kVersion) {
        error = "poses of format " + std::to_string(version) + " (this build reads " + std::to_string(kVersion) + ")";
        return false;
    }
    if (!getU32(in, pos, motor) || !getU32(in, pos, biker) || !getU32(in, pos, count) || !getU32(in, pos, motorCount) ||
        count > kMaxParts || motorCount > count) {
        error = "the poses' part list is damaged";
        return false;
    }
    motorIndex = static_cast<int>(motor);
    bikerIndex = static_cast<int>(biker);
    motorParts = motorCount;
    parts.resize(count);
    for (std::string& p : parts)
        if (!getText(in, pos, p)) {
            error = "the poses' part names are damaged";
            return false;
        }
    // One time and seven floats for each part: 12 parts make 4 + 12 * 28 = 340 bytes. Dividing the
    // remaining bytes by this checks the sample count without a product that could overflow, and
    // before any memory is reserved for it.
    const size_t perSample = 4 + static_cast<size_t>(count) * 7 * 4;
    if (!getU32(in, pos, samples) || (in.size() - pos) / perSample < samples) {
        error = "the poses end early (cut off?)";
        return false;
    }
    times_.reserve(samples);
    poses_.reserve(static_cast<size_t>(samples) * count);
    for (uint32_t s = 0; s < samples; ++s) {
        float t;
        // Equal times are refused as well, since at divides by the difference between neighbours.
        if (!getF32(in, pos, t) || (!times_.empty() && !(t > times_.back()))) {
            error = "the poses' times go back at sample " + std::to_string(s);
            return false;
        }
        times_.push_back(t);
        for (uint32_t i = 0; i < count; ++i) {
            float v[7];
            for (float& x : v)
                if (!getF32(in, pos, x)) {
                    error = "a pose holds a number that is not finite at sample " + std::to_string(s);
                    return false;
                }
            // The rotation was written w first, which is the order this constructor takes.
            poses_.push_back({{v[0], v[1], v[2]}, glm::quat(v[3], v[4], v[5], v[6])});
        }
    }
    return true;
}
