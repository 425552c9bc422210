// Position, rotation and scale of a game object in its parent's frame, with the parent
// link and the ordered children. Owned by its GameObject.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"

namespace eng {

class GameObject;

class Transform : public Object {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local frame.
    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        markDirty();
    }
    void setLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        markDirty();
    }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        markDirty();
    }
    glm::vec3 localEulerAngles() const;                    ///< degrees, engine order z-x-y
    void setLocalEulerAngles(const glm::vec3& degrees);

    // World frame.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& p);
    void setRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;                          ///< degrees
    void setEulerAngles(const glm::vec3& degrees);
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    // Rises each time the world frame is recomputed after a change here or above: an unchanged
    // number means an unchanged world pose, without comparing the parent chain.
    std::uint64_t worldVersion() const {
        refreshWorld();
        return worldVersion_;
    }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    glm::vec3 transformPoint(const glm::vec3& p) const;
    glm::vec3 transformDirection(const glm::vec3& d) const;   ///< rotation only
    glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 inverseTransformDirection(const glm::vec3& d) const;
    void translate(const glm::vec3& d, bool worldSpace = false);
    void rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Rises whenever any transform gains, loses or changes its parent.
    static std::uint64_t hierarchyVersion() { return hierarchyVersion_; }
    // keepWorld: the object keeps its world pose (local values are recomputed).
    void setParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int i) const { return children_.at(static_cast<size_t>(i)); }
    int siblingIndex() const;
    Transform* root();
    bool isChildOf(const Transform& other) const;            ///< true for itself too
    // Direct child by name, or a "a/b/c" path of child names.
    Transform* find(std::string_view pathOrName) const;
    // First match anywhere below (depth first, children in order), not itself.
    Transform* findDeep(std::string_view name) const;

private:
    friend class GameObject;
    friend class Scene;
    void detachFromParent();
    // The world frame is cached; a change marks this subtree stale. Invariant: a stale
    // transform's descendants are all stale, so marking can stop at one already stale.
    void markDirty() {
        if (dirty_) return;
        dirty_ = true;
        for (Transform* c : children_) c->markDirty();
    }
    void refreshWorld() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    mutable bool dirty_ = true;
    mutable std::uint64_t worldVersion_ = 0;
    mutable glm::mat4 world_{1.f};
    mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    static inline std::uint64_t hierarchyVersion_ = 0;
};

}  // namespace eng
