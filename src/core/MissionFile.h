// The mission data file "Mission/mission": one record per level separated by "|", each six
// numbers separated by ";": type 1; value 1; type 2; value 2; type 3; value 3. Record
// big × 15 + small is a level of the four big maps; the record after them (60) is the
// teaching level's.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

class MissionFile {
public:
    static constexpr const char* PATH = "Mission/mission";
    static constexpr int RECORD_COUNT = 61;
    using Record = std::array<std::array<float, 2>, 3>;   ///< per mission: type, value

    static int recordIndex(int bigMap, int smallMap);

    // Every record of the text; a record with a fault stays all zero and its fault, naming the
    // record and the field, is appended to `errors`.
    static std::vector<Record> parse(std::string_view text, std::vector<std::string>& errors);
    // One record of the resource. False with `error` naming the file, the record and the field.
    static bool read(int index, Record& out, std::string* error);

private:
    static bool parseRecord(std::string_view text, Record& out, std::string* error);
    static std::vector<std::string_view> records(std::string_view text);
};
