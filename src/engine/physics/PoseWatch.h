// Notices when an object's world pose may have changed without asking the Transform for it:
// it keeps the local pose of the object and of every parent, and the parent chain itself.
#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class Transform;

class PoseWatch {
public:
    bool changed(const Transform& t) const;
    void capture(const Transform& t);
    void clear() { chain_.clear(); }

private:
    struct Link {
        const Transform* transform;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    std::vector<Link> chain_;
};

}  // namespace eng
