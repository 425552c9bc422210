/*
 * Collects triangles, sorts them into a binary tree of axis-aligned boxes and tells whether a ray
 * hits one of them within a given distance. Add the triangles first, then build: it reorders the
 * triangle array in place and fills the node array that the ray query walks. Leaves refer to
 * ranges of the triangle array, so triangles added later stay unseen until the next build.
 */
#include "TriangleBvh.h"

#include <algorithm>

void TriangleBvh::add(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    tris_.push_back({a, b - a, c - a, (a + b + c) / 3.f});
}

void TriangleBvh::build() {
    nodes_.clear();
    nodes_.reserve(tris_.size() * 2 + 1);
    if (!tris_.empty()) split(0, static_cast<std::uint32_t>(tris_.size()));
}

std::uint32_t TriangleBvh::split(std::uint32_t first, std::uint32_t count) {
    Node node;
    node.lo = glm::vec3(1e30f);
    node.hi = glm::vec3(-1e30f);
    for (std::uint32_t i = first; i < first + count; ++i) {
        const Tri& t = tris_[i];
        for (glm::vec3 p : {t.a, t.a + t.e1, t.a + t.e2}) {
            node.lo = glm::min(node.lo, p);
            node.hi = glm::max(node.hi, p);
        }
    }
    // The node takes its slot before its children, which puts the root at index 0, where
    // occluded() starts.
    const std::uint32_t index = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back(node);
    if (count <= 4) {
        nodes_[index].first = first;
        nodes_[index].count = count;
        return index;
    }
    const glm::vec3 extent = node.hi - node.lo;
    const int axis = extent.x > extent.y ? (extent.x > extent.z ? 0 : 2) : (extent.y > extent.z ? 1 : 2);
    auto mid = tris_.begin() + first + count / 2;
    // Only the median by centre is placed, which is enough to halve the range: 9 triangles become
    // 4 and 5. Splitting by count ends the recursion even when all centres coincide.
    std::nth_element(tris_.begin() + first, mid, tris_.begin() + first + count,
                     [axis](const Tri& a, const Tri& b) { return a.centre[axis] < b.centre[axis]; });
    const std::uint32_t half = count / 2;
    const std::uint32_t left = split(first, half);
    const std::uint32_t right = split(first + half, count - half);
    nodes_[index].left = left;
    nodes_[index].right = right;
    return index;
}

namespace {

bool hitsBox(const glm::vec3& lo, const glm::vec3& hi, const glm::vec3& o, const glm::vec3& inv, float maxT) {
    glm::vec3 t0 = (lo - o) * inv, t1 = (hi - o) * inv;
    glm::vec3 tmin = glm::min(t0, t1), tmax = glm::max(t0, t1);
    // Clamping to 0 rejects boxes behind the origin. Axis intervals 2..5, 1..4 and 0..9 with maxT
    // 3 give enter 2 and leave 3, a hit.
    float enter = std::max(std::max(tmin.x, tmin.y), std::max(tmin.z, 0.f));
    float leave = std::min(std::min(tmax.x, tmax.y), std::min(tmax.z, maxT));
    return enter <= leave;
}

}  // namespace

bool TriangleBvh::occluded(const glm::vec3& o, const glm::vec3& d, float maxT) const {
    if (nodes_.empty()) return false;
    const glm::vec3 inv(1.f / (d.x != 0.f ? d.x : 1e-30f), 1.f / (d.y != 0.f ? d.y : 1e-30f), 1.f / (d.z != 0.f ? d.z : 1e-30f));
    std::uint32_t stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& n = nodes_[stack[--top]];
        if (!hitsBox(n.lo, n.hi, o, inv, maxT)) continue;
        // A count of 0 marks an inner node; leaves hold at least one triangle.
        if (n.count == 0) {
            if (top < 62) {
                stack[top++] = n.left;
                stack[top++] = n.right;
            }
            continue;
        }
        for (std::uint32_t i = n.first; i < n.first + n.count; ++i) {
            // Möller–Trumbore, both sides.
            const Tri& t = tris_[i];
            const glm::vec3 p = glm::cross(d, t.e2);
            const float det = glm::dot(t.e1, p);
            if (std::abs(det) < 1e-9f) continue;
            const float invDet = 1.f / det;
            const glm::vec3 s = o - t.a;
            const float u = glm::dot(s, p) * invDet;
            if (u < 0.f || u > 1.f) continue;
            const glm::vec3 q = glm::cross(s, t.e1);
            const float v = glm::dot(d, q) * invDet;
            if (v < 0.f || u + v > 1.f) continue;
            const float dist = glm::dot(t.e2, q) * invDet;
            // dist counts in lengths of d, so maxT is a plain distance only for a unit d. The
            // lower bound ignores the surface the ray starts on.
            if (dist > 1e-4f && dist < maxT) return true;
        }
    }
    return false;
}
