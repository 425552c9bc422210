// Bounding-volume hierarchy over a triangle soup, for occlusion rays of the light-map baker.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

class TriangleBvh {
public:
    void add(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    void build();
    size_t triangleCount() const { return tris_.size(); }
    // Whether anything lies on the ray within (0, maxDistance).
    bool occluded(const glm::vec3& origin, const glm::vec3& dir, float maxDistance) const;

private:
    struct Tri {
        glm::vec3 a, e1, e2, centre;
    };
    struct Node {
        glm::vec3 lo, hi;
        std::uint32_t first = 0, count = 0;   ///< leaf: triangles [first, first + count)
        std::uint32_t left = 0, right = 0;    ///< inner: children
    };
    std::uint32_t split(std::uint32_t first, std::uint32_t count);
    std::vector<Tri> tris_;
    std::vector<Node> nodes_;
};
