// One level laid out for baking: its static geometry (occluders) and the light-mapped
// surfaces (targets) with their light-map index and scale/offset, read from the same files and
// templates the game builds the level from.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "level/LevelProblem.h"

namespace eng {
class Mesh;
class Template;
}  // namespace eng
class TriangleBvh;

struct BakeTarget {
    std::string name;
    std::shared_ptr<eng::Mesh> mesh;
    glm::mat4 world{1.f};
    int lightmapIndex = 0;
    glm::vec4 scaleOffset{1.f, 1.f, 0.f, 0.f};
};

class LevelBake {
public:
    LevelBake(int big, int small);
    // Loads and lays out everything; problems name file, record and field.
    bool load(std::vector<LevelProblem>& problems);
    void addOccluders(TriangleBvh& bvh) const;
    const std::vector<BakeTarget>& targets() const { return targets_; }
    // The terrain base's sun: direction towards the sun and its colour × intensity.
    static bool sun(int terrainBase, glm::vec3& towardsSun, glm::vec3& colour, std::string* error);

private:
    int big_, small_;
    std::string name_;
    eng::Scene scene_{"bake"};
    std::vector<std::shared_ptr<eng::Template>> templates_;
    std::vector<BakeTarget> targets_;
};
