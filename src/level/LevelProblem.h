// One fault found in level content: the file, the record (or object) and the field it is in.
#pragma once
#include <string>
#include <string_view>

// "'text' is not a number", for a value that should have been one.
inline std::string notANumber(std::string_view text) {
    std::string m;
    m.reserve(text.size() + 20);
    m.push_back('\'');
    m.append(text);
    m.append("' is not a number");
    return m;
}

// A light-map index in level data: -1 (none) or one of the level's two light maps.
constexpr int kLightmapIndexLow = -1, kLightmapIndexHigh = 1;

inline std::string notALightmapIndex(float value) {
    return "light-map index " + std::to_string(value) + " is not one of " + std::to_string(kLightmapIndexLow) + ".." +
           std::to_string(kLightmapIndexHigh);
}

struct LevelProblem {
    std::string file;
    std::string record;   ///< "record 3 'w-a_1'", an object path, or empty for the whole file
    std::string field;    ///< "value 12", "name", "component MeshRenderer" … or empty
    std::string message;

    // "file: record: field: message", leaving out the empty parts.
    std::string text() const {
        std::string t = file;
        for (const std::string* part : {&record, &field, &message})
            if (!part->empty()) t += (t.empty() ? "" : ": ") + *part;
        return t;
    }
};
