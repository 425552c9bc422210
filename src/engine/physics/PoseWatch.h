// Notices when an object's world pose may have changed without asking the physics for it: a
// change of the object, of a parent or of the parent chain raises the Transform's world version.
#pragma once
#include <cstdint>

#include "engine/core/Transform.h"

namespace eng {

class PoseWatch {
public:
    bool changed(const Transform& t) const { return !captured_ || t.worldVersion() != version_; }
    void capture(const Transform& t) {
        version_ = t.worldVersion();
        captured_ = true;
    }
    void clear() { captured_ = false; }

private:
    std::uint64_t version_ = 0;
    bool captured_ = false;
};

}  // namespace eng
