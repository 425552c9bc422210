/*
 * Works out world poses on demand from local position, rotation and scale, and keeps parent and
 * child links in step. Local setters mark the subtree stale; reads of the world frame go through
 * refreshWorld, which brings the parents up to date first and caches the result. World-space
 * setters convert into the parent's frame and then use the local setters, so staleness is marked
 * in one place.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace eng {

namespace {
// Euler angles in degrees applied z, then x, then y (a game engine's convention).
glm::quat fromEuler(const glm::vec3& deg) {
    glm::vec3 r = glm::radians(deg);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}
// fmod keeps the sign of its input, so -450 becomes -90 and then 270.
float wrap360(float a) {
    a = std::fmod(a, 360.f);
    return a < 0 ? a + 360.f : a;
}
glm::vec3 toEuler(const glm::quat& q) {
    // Inverse of fromEuler: R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(q);
    // With columns first in glm, m[2][1] is -sin(x); the clamp keeps rounding just past 1 from
    // making asin return NaN.
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 degrees, y and z turn about the same axis and only their combination can be
        // recovered, so z is set to 0 and y takes it all: (90, 30, 10) reads back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}
// World frames are affine (last row 0 0 0 1): products and inverses skip that row's arithmetic.
glm::mat4 affineProduct(const glm::mat4& a, const glm::mat4& b) {
    glm::mat4 r;
    for (int i = 0; i < 3; ++i) r[i] = a[0] * b[i][0] + a[1] * b[i][1] + a[2] * b[i][2];
    // Only the translation column has a last element of 1, so only it adds a[3].
    r[3] = a[0] * b[3][0] + a[1] * b[3][1] + a[2] * b[3][2] + a[3];
    return r;
}
glm::mat4 affineInverse(const glm::mat4& m) {
    glm::mat3 inv = glm::inverse(glm::mat3(m));
    glm::mat4 r(inv);
    // Undoing p -> M*p + t gives inv(M)*p - inv(M)*t, hence the negated, transformed translation.
    r[3] = glm::vec4(-(inv * glm::vec3(m[3])), 1.f);
    return r;
}
}  // namespace

glm::vec3 Transform::localEulerAngles() const { return toEuler(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& d) { setLocalRotation(fromEuler(d)); }

void Transform::refreshWorld() const {
    if (!dirty_) return;
    glm::mat3 turn = glm::mat3_cast(localRotation_);
    glm::mat4 local(glm::vec4(turn[0] * localScale_.x, 0.f), glm::vec4(turn[1] * localScale_.y, 0.f),
                    glm::vec4(turn[2] * localScale_.z, 0.f), glm::vec4(localPosition_, 1.f));
    if (parent_) {
        parent_->refreshWorld();
        world_ = affineProduct(parent_->world_, local);
        // Kept apart from the matrix, whose columns also carry scale.
        worldRotation_ = parent_->worldRotation_ * localRotation_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    // Cleared only once the parents are fresh, so a clean transform never has a stale ancestor;
    // markDirty's early stop relies on that.
    dirty_ = false;
    ++worldVersion_;
}

glm::mat4 Transform::localToWorldMatrix() const {
    refreshWorld();
    return world_;
}
glm::mat4 Transform::worldToLocalMatrix() const { return affineInverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    refreshWorld();
    return glm::vec3(world_[3]);
}
glm::quat Transform::rotation() const {
    refreshWorld();
    return worldRotation_;
}
// Multiplies scales axis by axis up the chain and ignores rotations between them, so it is
// approximate under a rotated child of an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::setPosition(const glm::vec3& p) {
    setLocalPosition(parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.f)) : p);
}
void Transform::setRotation(const glm::quat& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
glm::vec3 Transform::eulerAngles() const { return toEuler(rotation()); }
void Transform::setEulerAngles(const glm::vec3& d) { setRotation(fromEuler(d)); }

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::transformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::inverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

void Transform::translate(const glm::vec3& d, bool worldSpace) {
    // A local offset is turned by the rotation but not scaled.
    setPosition(position() + (worldSpace ? d : rotation() * d));
}
void Transform::rotate(const glm::vec3& deg, bool worldSpace) {
    glm::quat r = fromEuler(deg);
    if (worldSpace)
        setRotation(r * rotation());
    else
        setLocalRotation(localRotation_ * r);
}
void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 f = target - position();
    if (glm::dot(f, f) < 1e-12f) return;
    f = glm::normalize(f);
    glm::vec3 r = glm::cross(worldUp, f);
    // Looking straight along worldUp leaves no sideways direction; with the default up, the x axis
    // stands in and normalize avoids a zero vector.
    if (glm::dot(r, r) < 1e-12f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    setRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

// Leaves the cached world frame unmarked, so a caller that keeps using the transform must call
// markDirty, as setParent does.
void Transform::detachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
    ++hierarchyVersion_;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    // isChildOf is true for the transform itself, so self-parenting is refused here too.
    if (parent && parent->isChildOf(*this)) return;  // would make a cycle
    // The world pose must be read before the links change, since afterwards it would be computed
    // under the new parent.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    ++hierarchyVersion_;
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
        glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.f);
        // World scale 6 under a parent scale of 2 becomes local 3; an axis where the parent is 0
        // keeps the world value instead of dividing by zero.
        setLocalScale(glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                ps.z != 0 ? ws.z / ps.z : ws.z));
    }
    // Needed when keepWorld is false: no setter has run, yet the new parent changes the world
    // frame.
    markDirty();
    owner_->refreshActive();
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// An empty path returns this transform. Each step takes the first child of that name without
// backtracking, so "a/b" fails if the first "a" has no "b" even when a later "a" does.
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::findDeep(std::string_view name) const {
    for (Transform* c : children_) {
        // A child is checked before its subtree, and its whole subtree before the next sibling.
        if (c->owner_->name() == name) return c;
        if (Transform* t = c->findDeep(name)) return t;
    }
    return nullptr;
}

}  // namespace eng
