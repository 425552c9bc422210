/*
 * Collects stateless helpers for the race code: loading templates, walking object trees, sampling
 * curves, converting between text and numbers, and working out rewards. Problems with a template
 * or layer name are logged, while the number parsers report failure only through their result. The
 * reward functions read the selected level from GameData, so their amounts follow the current
 * selection.
 */
#include "core/Func.h"

#include <charconv>
#include <cmath>
#include <functional>

#include "core/GameData.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Number.h"
#include "engine/template/Template.h"

namespace {

// Amounts on big map 0 by small-map group (0-2, 3-5, 6-8, 9-11, 12 and above):
// coin value, paid continue, star award, completion award.
constexpr int kRewardBase[5][4] = {
    {50, 60, 150, 80}, {60, 72, 180, 96}, {80, 96, 240, 128}, {110, 132, 330, 176}, {150, 180, 450, 240},
};

// One row for each big map, one column for each small map. Row b holds only the values 3b to 3b +
// 2; big map 2 with small map 1, for example, gives 8.
constexpr int kMapIndex[4][15] = {
    {0, 1, 2, 0, 1, 0, 1, 2, 2, 0, 1, 0, 1, 2, 2},
    {3, 4, 5, 3, 3, 5, 3, 4, 4, 5, 4, 3, 5, 4, 5},
    {6, 8, 6, 7, 8, 8, 6, 8, 7, 7, 6, 7, 6, 7, 8},
    {9, 10, 9, 11, 10, 11, 9, 10, 11, 9, 10, 9, 11, 10, 11},
};

constexpr int kTeachCoinValue = 50;

// The result points into the caller's text and is valid only as long as that text is.
std::string_view trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

// Returns null after logging when the load fails, so callers have to test the result.
std::shared_ptr<eng::Template> Func::resourceLoad(std::string_view path) {
    std::string error;
    auto t = eng::TemplateLoader::load(path, &error);
    if (!t) eng::logProblem(error);
    return t;
}

void Func::setLayer(eng::GameObject& object, std::string_view layerName) {
    int layer = eng::Layers::nameToLayer(layerName);
    // An unknown name leaves the whole tree on its old layers.
    if (layer < 0) {
        eng::logProblem("no layer named \"" + std::string(layerName) + "\" (object \"" + object.name() + "\")");
        return;
    }
    std::function<void(eng::GameObject&)> apply = [&](eng::GameObject& go) {
        go.setLayer(layer);
        for (eng::Transform* child : go.transform().children()) apply(child->gameObject());
    };
    apply(object);
}

eng::AnimationCurve Func::getCurve(float time, float start, float end, float stay) {
    // Rises, holds and falls back in equal ramps. With time 1, start 0, end 5 and stay 2 the keys
    // are 0 at 0, 5 at 1, 5 at 3 and 0 at 4.
    return eng::AnimationCurve({{0.f, start}, {time, end}, {time + stay, end}, {2.f * time + stay, start}});
}

std::vector<float> Func::parseCurve(const eng::AnimationCurve& curve) {
    std::vector<float> table(CURVE_SAMPLES);
    // Samples start at 0 and stop one step short of 1, so the curve's value at 1 itself is not in
    // the table.
    for (int i = 0; i < CURVE_SAMPLES; ++i)
        table[static_cast<size_t>(i)] = curve.evaluate(static_cast<float>(i) / CURVE_SAMPLES);
    return table;
}

std::vector<eng::Ref<eng::Transform>> Func::getJoint(eng::GameObject& object) {
    eng::Transform* found = nullptr;
    std::function<void(eng::Transform&)> search = [&](eng::Transform& t) {
        // The search does not stop at a match; if several objects carry the name, the last one in
        // depth-first order is used.
        if (t.gameObject().name() == "Bip01") found = &t;
        for (eng::Transform* c : t.children()) search(*c);
    };
    search(object.transform());
    std::vector<eng::Ref<eng::Transform>> joints;
    if (!found) return joints;
    std::function<void(eng::Transform&)> collect = [&](eng::Transform& t) {
        // A joint is added before its children, so the list starts with the found root and parents
        // precede their descendants.
        joints.emplace_back(t);
        for (eng::Transform* c : t.children()) collect(*c);
    };
    collect(*found);
    return joints;
}

// Writes to out only on success, which lets a caller keep a default there. Surrounding blanks and
// one leading plus are accepted, so " +2.5 " gives 2.5; infinities and NaN are refused.
bool Func::tryParseStr(std::string_view text, float& out) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    float v = 0.f;
    if (!eng::parseWhole(text, v) || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool Func::toWhole(float value, int low, int high, int& out) {
    const double t = std::trunc(static_cast<double>(value));   // a double holds every int exactly
    // Written as a negation so that NaN, which fails both comparisons, is refused too. The test
    // must precede the cast, as converting a double outside int's range is undefined. Truncation
    // comes first: with low 0, a value of -0.5 becomes 0 and passes.
    if (!(t >= low && t <= high)) return false;
    out = static_cast<int>(t);
    return true;
}

float Func::parseStr(std::string_view text) {
    float v = 0.f;
    // Unreadable text and a real "0" give the same result; use tryParseStr where the difference
    // matters.
    return tryParseStr(text, v) ? v : 0.f;
}

std::string Func::numberText(float value) {
    char buf[64];
    // Without a precision this writes the fewest digits that read back as the same float, without
    // an exponent: 30 gives "30" and 2.5 gives "2.5".
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

glm::vec3 Func::limitVel(glm::vec3 v) {
    if (std::abs(v.z) > 15.f) v.z = v.z > 0.f ? 15.f : -15.f;
    if (std::abs(v.y) > 15.f) v.y = v.y > 0.f ? 15.f : -15.f;
    if (v.z < -5.f) v.y = -5.f;
    return v;
}

int Func::getMapIndex(int bigMap, int smallMap) {
    // Indexes outside the table give 0, which is also a regular entry.
    if (bigMap < 0 || bigMap >= 4 || smallMap < 0 || smallMap >= 15) return 0;
    return kMapIndex[bigMap][smallMap];
}

int Func::compareMap(int, int) { return 3; }

int Func::rewardAmount(int column) {
    int s = GameData::smallMapIndex;
    int group = s <= 2 ? 0 : s <= 5 ? 1 : s <= 8 ? 2 : s <= 11 ? 3 : 4;
    int b = GameData::bigMapIndex;
    // The factor is the square of the big map's number counted from one. Big map 1 with small map
    // 7 uses group 2 and factor 4: a coin is worth 80 * 4 = 320 and a star 240 * 4 = 960. column
    // is not checked and must be 0 to 3.
    int factor = b == 0 ? 1 : b == 1 ? 4 : b == 2 ? 9 : 16;
    return kRewardBase[group][column] * factor;
}

int Func::getCoinCount() {
    // Only the coin value has a fixed amount for the teaching level; the other three rewards go by
    // the table there too.
    if (GameData::bigMapIndex == 0 && GameData::smallMapIndex == GameData::TEACH_SMALL_MAP) return kTeachCoinValue;
    return rewardAmount(0);
}
int Func::getDieCoin() { return rewardAmount(1); }
int Func::getStarCoin() { return rewardAmount(2); }
int Func::getCompleteLevel() { return rewardAmount(3); }
