#include "engine/physics/JointBuilder.h"

#include <cmath>

#include "engine/physics/BodyState.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointState.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

// Joint frame axes in the object's frame: x along `axis`, y along the secondary axis made
// perpendicular to it.
glm::quat frameBasis(glm::vec3 x, glm::vec3 y) {
    x = glm::length(x) > 1e-6f ? glm::normalize(x) : glm::vec3(1, 0, 0);
    y -= x * glm::dot(x, y);
    if (glm::length(y) < 1e-6f) {
        // Any perpendicular will do.
        y = std::abs(x.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        y -= x * glm::dot(x, y);
    }
    y = glm::normalize(y);
    return glm::quat_cast(glm::mat3(x, y, glm::cross(x, y)));
}

// Bullet measures turns the other way round from ours (the connected body's against this
// one): angular ranges and targets are mirrored on the way in.
struct BulletRange {
    float low, high, target;
};
BulletRange bulletRange(const JointAxis& a, int axis) {
    if (axis < 3) return {a.low, a.high, a.target};
    return {-a.high, -a.low, -a.target};
}

glm::vec3 safeDivide(const glm::vec3& v, const glm::vec3& s) {
    auto div = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : 0.f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

}  // namespace

void JointBuilder::setUpFrames(JointState& j) {
    Joint& joint = *j.joint;
    const BodyState& own = *j.own;
    glm::vec3 ownScale = own.rb->transform().lossyScale();
    j.ownFramePosition = joint.anchor * ownScale;
    j.ownFrameRotation = frameBasis(joint.axis, joint.frameSecondaryAxis());
    glm::vec3 anchorWorld = own.position + own.rotation * j.ownFramePosition;
    glm::quat frameWorld = own.rotation * j.ownFrameRotation;
    if (j.other) {
        const BodyState& other = *j.other;
        glm::vec3 otherScale = other.rb->transform().lossyScale();
        if (joint.autoConfigureConnectedAnchor)
            joint.connectedAnchor = safeDivide(glm::inverse(other.rotation) * (anchorWorld - other.position), otherScale);
        j.otherFramePosition = joint.connectedAnchor * otherScale;
        j.otherFrameRotation = glm::normalize(glm::inverse(other.rotation) * frameWorld);
    } else {
        if (joint.autoConfigureConnectedAnchor) joint.connectedAnchor = anchorWorld;
        j.otherFramePosition = joint.connectedAnchor;
        j.otherFrameRotation = frameWorld;
    }
    j.setup.connectedAnchor = joint.connectedAnchor;
    j.hasFrames = true;
}

void JointBuilder::makeConstraint(JointState& j, const JointAxes& axes) {
    // Bullet frames are relative to the centres of mass, whose axes are the objects' axes.
    btTransform ownFrame = bt::pose(j.ownFramePosition - j.own->comOffset, j.ownFrameRotation);
    btTransform otherFrame = bt::pose(j.other ? j.otherFramePosition - j.other->comOffset : j.otherFramePosition,
                                      j.otherFrameRotation);
    btRigidBody& other = j.other ? *j.other->body : btTypedConstraint::getFixedBody();
    // The connected side is Bullet's A, so measured offsets and angles are this body's relative to it.
    j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(other, *j.own->body, otherFrame, ownFrame, RO_XYZ);
    apply(*j.constraint, axes);
    j.applied = axes;
}

void JointBuilder::apply(btGeneric6DofSpring2Constraint& c, const JointAxes& axes) {
    for (int i = 0; i < 6; ++i) {
        const JointAxis& a = axes.axis[static_cast<size_t>(i)];
        const BulletRange r = bulletRange(a, i);
        switch (a.motion) {
            case JointAxis::Motion::Locked: c.setLimit(i, 0, 0); break;
            case JointAxis::Motion::Free: c.setLimit(i, 1, -1); break;   // lower above upper: free
            case JointAxis::Motion::Limited:
                if (a.softLimit())
                    c.setLimit(i, 1, -1);
                else
                    c.setLimit(i, r.low, r.high);
                break;
        }
        c.setBounce(i, a.bounce);
        // Bullet would otherwise quietly weaken stiff springs at this step length.
        if (a.drive) {
            c.setStiffness(i, a.driveSpring, false);
            c.setDamping(i, a.driveDamper, false);
            c.setEquilibriumPoint(i, r.target);
            c.enableSpring(i, true);
        } else if (a.softLimit()) {
            c.setStiffness(i, a.limitSpring, false);
            c.setDamping(i, a.limitDamper, false);
            c.enableSpring(i, false);
        } else {
            c.enableSpring(i, false);
        }
    }
}

void JointBuilder::prepareStep(JointState& j) {
    bool any = false;
    for (const JointAxis& a : j.applied.axis) any = any || a.softLimit();
    if (!any || !j.constraint) return;
    btGeneric6DofSpring2Constraint& c = *j.constraint;
    c.calculateTransforms();
    for (int i = 0; i < 6; ++i) {
        const JointAxis& a = j.applied.axis[static_cast<size_t>(i)];
        if (!a.softLimit()) continue;
        const BulletRange r = bulletRange(a, i);
        btScalar at = i < 3 ? c.getRelativePivotPosition(i) : c.getAngle(i - 3);
        if (at > r.high || at < r.low) {
            c.setEquilibriumPoint(i, at > r.high ? r.high : r.low);
            c.enableSpring(i, true);
        } else {
            c.enableSpring(i, false);
        }
    }
}

}  // namespace eng
