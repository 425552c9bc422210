// One fault found in level content: the file, the record (or object) and the field it is in.
#pragma once
#include <string>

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
