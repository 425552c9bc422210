/*
 * Cuts the text into pieces and each piece into five numbers, keeping one entry per piece whether
 * or not it could be read. Callers pick pieces by position, so a bad one must not shift those
 * after it.
 */
#include "level/GroundLightMap.h"

#include "core/Func.h"
#include "level/GlobalDefine.h"
#include "level/TextSplit.h"

std::vector<std::optional<GroundLightMapPiece>> GroundLightMap::parse(std::string_view text, const std::string& file,
                                                                      std::vector<LevelProblem>* problems) {
    std::vector<std::optional<GroundLightMapPiece>> out;
    int number = 0;
    for (std::string_view piece : splitText(text, GlobalDefine::SEPERATOR_PART, EmptyPieces::Keep)) {
        const std::string label = "piece " + std::to_string(number++);
        // The empty entry is added before any check, so every continue below leaves a gap in the
        // right place.
        out.emplace_back();
        if (piece.empty()) continue;
        auto fields = splitText(piece, GlobalDefine::SEPERATOR_DATA, EmptyPieces::Keep);
        if (fields.size() != 5) {
            if (problems)
                problems->push_back({file, label, "", std::to_string(fields.size()) + " fields, expected 5 (index:scale x:scale y:offset x:offset y)"});
            continue;
        }
        float f[5];
        bool ok = true;
        for (int i = 0; i < 5 && ok; ++i) {
            ok = Func::tryParseStr(fields[i], f[i]);
            if (!ok && problems)
                problems->push_back({file, label, "field " + std::to_string(i), notANumber(fields[i])});
        }
        if (!ok) continue;
        int index = 0;
        // The index arrives as a float like the other fields and is accepted only as a whole
        // number within the limits.
        if (!Func::toWhole(f[0], kLightmapIndexLow, kLightmapIndexHigh, index)) {
            if (problems) problems->push_back({file, label, "field 0", notALightmapIndex(f[0])});
            continue;
        }
        out.back() = GroundLightMapPiece{index, {f[1], f[2], f[3], f[4]}};
    }
    return out;
}

std::optional<GroundLightMapPiece> GroundLightMap::wholeGroundPiece(const std::vector<std::optional<GroundLightMapPiece>>& pieces) {
    // Also keeps the unsigned subtraction below from wrapping. "a;b;" has three entries and gives
    // b; "a;b" has two and gives a.
    if (pieces.size() < 2) return std::nullopt;
    return pieces[pieces.size() - 2];
}
