// The level description text: records split by "^", name and value list by ":", parameters by
// "|", values by ";". Each record names an object template and lists its placed instances as
// groups of 10 numbers (position, rotation quaternion x y z w, scale), or 15 with the light-map
// index and scale/offset when the record is static and its template has a renderer.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "level/LevelProblem.h"

struct LevelPlacement {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};
    bool lightmapped = false;              ///< the light-map fields below came from the file
    int lightmapIndex = -1;
    glm::vec4 lightmapScaleOffset{1.f, 1.f, 0.f, 0.f};   ///< scale x, scale y, offset x, offset y
};

struct LevelRecord {
    static constexpr size_t GROUP = 10;
    static constexpr size_t LIGHTMAPPED_GROUP = 15;

    int number = 0;                        ///< position in the file, from 1, for messages
    std::string name;                      ///< the whole record name
    std::string baseName;                  ///< template name: the name up to the first "|"
    std::vector<std::string> parameters;   ///< the pieces after the base name
    std::string objectCode;                ///< the name up to its first "_"
    bool combinable = false;               ///< static: the base name holds no "cf"
    std::vector<float> values;

    // "record 3 'w-a_1'", for messages.
    std::string label() const;
    static size_t groupLength(bool lightmapped) { return lightmapped ? LIGHTMAPPED_GROUP : GROUP; }
    // The placed instances. Light-map groups apply only to combinable records whose template has
    // a renderer. False, with `error` set, when the values do not form whole groups.
    bool placements(bool templateHasRenderer, std::vector<LevelPlacement>& out, std::string* error = nullptr) const;
};

class LevelDescription {
public:
    static std::string_view baseName(std::string_view recordName);
    static std::vector<std::string> parameters(std::string_view recordName);
    static std::string_view objectCode(std::string_view recordName);
    static bool checkIsCombine(std::string_view baseName);

    struct SuffixColliders {
        bool mesh = false, box = false, capsule = false, sphere = false;
    };
    static SuffixColliders suffixColliders(std::string_view recordName);

    // Records in file order. A record without a name or a value list, or with a value that is
    // not a number, is reported (file, record, field) and left out.
    static std::vector<LevelRecord> parse(std::string_view text, const std::string& file,
                                          std::vector<LevelProblem>* problems = nullptr);
};
