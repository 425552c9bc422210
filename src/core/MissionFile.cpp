/*
 * Splits the mission text into records at "|" and each record into six numbers at ";", checking
 * them on the way. parse goes through the whole text and collects faults, while read loads the
 * resource, picks one record and stops at the first fault. Both use records and parseRecord, so
 * they accept the same format.
 */
#include "core/MissionFile.h"

#include <cmath>
#include <limits>

#include "core/Func.h"
#include "core/GameData.h"
#include "engine/resources/Resources.h"

namespace {
const char* const kFieldNames[6] = {"type 1", "value 1", "type 2", "value 2", "type 3", "value 3"};

// Level numbers in the message count from zero: index 33 gives "record 33 (level 2-3)".
std::string recordName(int index) {
    if (index == 60) return "record 60 (teaching level)";
    return "record " + std::to_string(index) + " (level " + std::to_string(index / 15) + "-" +
           std::to_string(index % 15) + ")";
}
}  // namespace

int MissionFile::recordIndex(int bigMap, int smallMap) {
    // The teaching level sits after the sixty levels: big × 15 + small would give it the
    // record of big map 1's first level.
    if (bigMap == 0 && smallMap == GameData::TEACH_SMALL_MAP) return 60;
    // Big map 2 and small map 3 give 2 × 15 + 3 = 33. The range is not checked here; read refuses
    // an index outside the file.
    return bigMap * 15 + smallMap;
}

// The views point into the text, which must outlive them. An empty record between two bars is
// kept, so later records hold their index; an empty text gives one empty record.
std::vector<std::string_view> MissionFile::records(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t bar = text.find('|', start);
        out.push_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    // A closing "|" or line break after the last record is not a record.
    if (out.size() > 1 && out.back().find_first_not_of(" \t\r\n") == std::string_view::npos) out.pop_back();
    return out;
}

bool MissionFile::parseRecord(std::string_view text, Record& out, std::string* error) {
    Record r{};
    size_t start = 0;
    for (int f = 0; f < 6; ++f) {
        // A start past the end means the last field had no ";" after it. "1;2" stops here with 2
        // fields, whereas "1;2;" still has an empty third field, which fails as not a number.
        if (start > text.size()) {
            if (error) *error = std::string("has ") + std::to_string(f) + " fields, needs 6 (missing " + kFieldNames[f] + ")";
            return false;
        }
        size_t semi = text.find(';', start);
        std::string_view field = text.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start);
        start = semi == std::string_view::npos ? text.size() + 1 : semi + 1;
        float v = 0.f;
        if (!Func::tryParseStr(field, v)) {
            if (error) *error = std::string(kFieldNames[f]) + ": \"" + std::string(field) + "\" is not a number";
            return false;
        }
        // A type past the last one reads as the last; one past the int range has no number.
        int type = 0;
        // Fields 0, 2 and 4 are types. toWhole alone would truncate 2.5 to 2, so the floor
        // comparison refuses fractions first.
        if (f % 2 == 0 && (v != std::floor(v) || !Func::toWhole(v, 0, std::numeric_limits<int>::max(), type))) {
            if (error) *error = std::string(kFieldNames[f]) + ": \"" + std::string(field) + "\" is not a mission type";
            return false;
        }
        // Field 3, "value 2", lands in r[1][1].
        r[static_cast<size_t>(f / 2)][static_cast<size_t>(f % 2)] = v;
    }
    // Only a sixth field without a ";" behind it moves start past the end, so a closing ";" counts
    // as a further field.
    if (start <= text.size()) {
        if (error) *error = "has more than 6 fields";
        return false;
    }
    // Written only on success; a failed record leaves the caller's value as it was.
    out = r;
    return true;
}

std::vector<MissionFile::Record> MissionFile::parse(std::string_view text, std::vector<std::string>& errors) {
    std::vector<Record> out;
    for (std::string_view rec : records(text)) {
        Record r{};
        std::string why;
        // out.size() is still the index of this record, because the record is appended afterwards,
        // faulty or not.
        if (!parseRecord(rec, r, &why)) errors.push_back(recordName(static_cast<int>(out.size())) + ": " + why);
        out.push_back(r);
    }
    return out;
}

bool MissionFile::read(int index, Record& out, std::string* error) {
    std::string text, why;
    if (!eng::Resources::readText(PATH, text, error)) return false;
    std::string file = eng::Resources::resolve(PATH, eng::ResourceKind::Text).string();
    std::vector<std::string_view> recs = records(text);
    if (index < 0 || index >= static_cast<int>(recs.size())) {
        if (error) *error = file + ": " + recordName(index) + " is missing (the file has " + std::to_string(recs.size()) + " records)";
        return false;
    }
    if (parseRecord(recs[static_cast<size_t>(index)], out, &why)) return true;
    if (error) *error = file + ": " + recordName(index) + ": " + why;
    return false;
}
