// The parameters of a placed object's record name ("cf-zd_1|6|30": 6 and 30), as numbers by
// position from 1; a missing parameter or -1 keeps the default.
#pragma once
#include <string_view>

#include "core/Func.h"
#include "level/LevelDescription.h"

class RecordParameters {
public:
    explicit RecordParameters(std::string_view recordName) : pieces_(LevelDescription::parameters(recordName)) {}
    int count() const { return static_cast<int>(pieces_.size()); }
    float get(int position, float def) const {
        if (position < 1 || position > count()) return def;
        float v = def;
        if (!Func::tryParseStr(pieces_[static_cast<size_t>(position - 1)], v) || v == -1.f) return def;
        return v;
    }

    // The number as written, -1 included.
    float raw(int position, float def) const {
        float v = def;
        if (position >= 1 && position <= count()) Func::tryParseStr(pieces_[static_cast<size_t>(position - 1)], v);
        return v;
    }

private:
    std::vector<std::string> pieces_;
};
