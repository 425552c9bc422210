// Helpers every Part shares: the reward and price amounts of the selected level, the terrain
// base of each level, curves and their lookup tables, velocity clamping, text to number, and
// small scene utilities.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/curve/AnimationCurve.h"

namespace eng {
class Template;
}

class Func {
public:
    static constexpr int CURVE_SAMPLES = 240;

    // The template at path, or nullptr (reported on stderr) when there is none.
    static std::shared_ptr<eng::Template> resourceLoad(std::string_view path);
    // Puts the object and its subtree on the named layer; an unknown name changes nothing
    // (reported on stderr).
    static void setLayer(eng::GameObject& object, std::string_view layerName);

    // Out, hold, back: keys (0, start), (time, end), (time + stay, end), (2 time + stay, start).
    static eng::AnimationCurve getCurve(float time, float start, float end, float stay = 0.1f);
    // CURVE_SAMPLES samples at t = i / CURVE_SAMPLES: a lookup table over [0, 1).
    static std::vector<float> parseCurve(const eng::AnimationCurve& curve);

    // The descendant named "Bip01" (the last one in depth-first order when there are several)
    // followed by its whole subtree in hierarchy order; empty when there is none.
    static std::vector<eng::Ref<eng::Transform>> getJoint(eng::GameObject& object);

    // The decimal number in the text ("." as decimal point, white space around it ignored);
    // 0 when there is none.
    static float parseStr(std::string_view text);
    // The same, telling whether the whole text was one finite number ("nan", "inf" and numbers
    // past the float range are none: no data file has a use for them).
    static bool tryParseStr(std::string_view text, float& out);
    // `value` truncated towards zero, when that whole number lies in [low, high]. NaN and
    // anything outside are refused: a float past the int range has no defined conversion.
    static bool toWhole(float value, int low, int high, int& out);
    // A number in its shortest decimal form: "20", "2.5", "720".
    static std::string numberText(float value);

    // Caps |z| and |y| at 15, then limits the fall to -5 while z < -5.
    static glm::vec3 limitVel(glm::vec3 v);

    // Terrain base number 0..11 of a level; the teaching level (and anything off the table) gives 0.
    static int getMapIndex(int bigMap, int smallMap);
    // isRestartScene for moving from small map a to small map b.
    static int compareMap(int a, int b);

    // Amounts for the selected level (GameData): one coin, one paid continue, one new star,
    // finishing the level.
    static int getCoinCount();
    static int getDieCoin();
    static int getStarCoin();
    static int getCompleteLevel();

private:
    static int rewardAmount(int column);
};
