/*
 * Turns the level text into records, and a record's flat list of numbers into placed instances.
 * The two steps are separate because the group length depends on whether the template has a
 * renderer, which the text does not tell. parse cuts from the outermost separator inwards and
 * drops a bad record without stopping. placements is called later, once the template is known.
 */
#include "level/LevelDescription.h"

#include "core/Func.h"
#include "level/GlobalDefine.h"
#include "level/TextSplit.h"

std::string LevelRecord::label() const {
    return "record " + std::to_string(number) + " '" + name + "'";
}

bool LevelRecord::placements(bool templateHasRenderer, std::vector<LevelPlacement>& out, std::string* error) const {
    const bool lightmapped = combinable && templateHasRenderer;
    const size_t n = groupLength(lightmapped);
    // The count alone cannot show the layout: 30 values are three groups of 10 or two of 15. With
    // light maps, 20 values leave a remainder of 5 and are refused. An empty list is valid and
    // gives no instances.
    if (values.size() % n != 0) {
        if (error)
            *error = std::to_string(values.size()) + " values do not form whole groups of " + std::to_string(n) +
                     (lightmapped ? " (static record with a renderer: position, rotation, scale, light map)"
                                  : " (position, rotation, scale)");
        return false;
    }
    // Cleared only after the length check, so that failure leaves the caller's list as it was. A
    // bad light-map index further down leaves the groups before it in the list.
    out.clear();
    for (size_t g = 0; g + n <= values.size(); g += n) {
        const float* v = values.data() + g;
        LevelPlacement p;
        p.position = {v[0], v[1], v[2]};
        // The constructor takes w first while the file stores x y z w, hence v[6] in front.
        p.rotation = glm::quat(v[6], v[3], v[4], v[5]);
        p.scale = {v[7], v[8], v[9]};
        if (lightmapped) {
            p.lightmapped = true;
            if (!Func::toWhole(v[10], kLightmapIndexLow, kLightmapIndexHigh, p.lightmapIndex)) {
                // Counts from 0 over the whole list: in the second group of 15 the index is value
                // 25.
                if (error) *error = "value " + std::to_string(g + 10) + ": " + notALightmapIndex(v[10]);
                return false;
            }
            p.lightmapScaleOffset = {v[11], v[12], v[13], v[14]};
        }
        out.push_back(p);
    }
    return true;
}

std::string_view LevelDescription::baseName(std::string_view recordName) {
    // Without a "|" find returns npos and the whole name is kept. The view points into the
    // caller's text.
    return recordName.substr(0, recordName.find(GlobalDefine::SEPERATOR_PARA));
}

std::vector<std::string> LevelDescription::parameters(std::string_view recordName) {
    std::vector<std::string> out;
    auto pieces = splitText(recordName, GlobalDefine::SEPERATOR_PARA, EmptyPieces::Keep);
    // Starts at 1 to skip the base name. Empty parameters keep their places: "a||b" gives an empty
    // one, then "b".
    for (size_t i = 1; i < pieces.size(); ++i) out.emplace_back(pieces[i]);
    return out;
}

std::string_view LevelDescription::objectCode(std::string_view recordName) {
    return recordName.substr(0, recordName.find(GlobalDefine::Seperator_Across_Array));
}

bool LevelDescription::checkIsCombine(std::string_view baseName) {
    // Finds "cf" anywhere in the base name, not just at its start.
    return baseName.find("cf") == std::string_view::npos;
}

LevelDescription::SuffixColliders LevelDescription::suffixColliders(std::string_view recordName) {
    auto has = [&](std::string_view s) { return recordName.find(s) != std::string_view::npos; };
    // The order must match the fields of SuffixColliders: mesh, box, capsule, sphere.
    return {has(GlobalDefine::MESH_COLLIDER), has(GlobalDefine::BOX_COLLIDER), has(GlobalDefine::CAP_COLLIDER),
            has(GlobalDefine::SPHERE_COLLIDER)};
}

std::vector<LevelRecord> LevelDescription::parse(std::string_view text, const std::string& file,
                                                 std::vector<LevelProblem>* problems) {
    std::vector<LevelRecord> records;
    int number = 0;
    // Empty pieces are dropped before numbering, so a final "^" adds no record and doubled ones do
    // not advance the count.
    for (std::string_view piece : splitText(text, GlobalDefine::SEPERATOR_DOR, EmptyPieces::Drop)) {
        ++number;
        auto fields = splitText(piece, GlobalDefine::SEPERATOR_DATA, EmptyPieces::Keep);
        LevelRecord r;
        r.number = number;
        r.name = std::string(fields[0]);
        auto report = [&](std::string field, std::string message) {
            if (problems) problems->push_back({file, r.label(), std::move(field), std::move(message)});
        };
        if (r.name.empty()) {
            report("name", "empty record name");
            continue;
        }
        // Only the second field is read as values; anything after another ":" is ignored.
        if (fields.size() < 2) {
            report("value list", "missing (no \":\" after the record name)");
            continue;
        }
        r.baseName = std::string(baseName(r.name));
        r.parameters = parameters(r.name);
        r.objectCode = std::string(objectCode(r.name));
        r.combinable = checkIsCombine(r.baseName);
        bool ok = true;
        int index = 0;
        // A final ";" adds no value, and "1;;2" gives two values, so the reported index counts
        // non-empty pieces.
        for (std::string_view v : splitText(fields[1], GlobalDefine::SEPERATOR_PART, EmptyPieces::Drop)) {
            float f = 0.f;
            if (!Func::tryParseStr(v, f)) {
                report("value " + std::to_string(index), notANumber(v));
                ok = false;
                // The first bad value ends the record, since a gap would shift all later numbers
                // within their groups.
                break;
            }
            r.values.push_back(f);
            ++index;
        }
        if (ok) records.push_back(std::move(r));
    }
    return records;
}
