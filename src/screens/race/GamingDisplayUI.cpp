/*
 * Turns race state into the on-screen clock, retry count, road markers, nitro gauge and short
 * notices. A level begins with displayRoadMessage, which stores the start and finish that roadX
 * maps onto the screen and appends that level's markers; reset destroys them and has to run before
 * the next level is laid out. While riding, initUI reads the stored progress and the rider's body
 * and feeds the clock, gauge and rider marker. timeCount and oldFlamePushPercent remember what was
 * last drawn, so an unchanged value is not redrawn, and isUnDisplayState keeps the gauge hidden
 * between unDisplayUI and diplayUI.
 */
#include "screens/race/GamingDisplayUI.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "audio/Audio.h"
#include "core/AdjustData.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "engine/anim/Animation.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "level/GlobalDefine.h"
#include "ui/ScreenScale.h"
#include "vehicle/Biker.h"
#include "vehicle/CT_Biker.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"

namespace {

// Switches the element's whole game object, so everything on it goes with it. An unset reference
// is skipped, which lets callers pass optional scene elements unchecked.
template <class C> void setShown(const eng::Ref<C>& element, bool shown) {
    if (C* e = element.get()) e->gameObject().setActive(shown);
}
void setShown(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (eng::GameObject* g = go.get()) g->setActive(shown);
}

eng::Animation* playerOf(eng::GameObject* go) { return go ? go->getComponent<eng::Animation>() : nullptr; }
template <class C> eng::GameObject* objectOf(const eng::Ref<C>& c) { return c ? &c->gameObject() : nullptr; }
eng::GameObject* objectOf(const eng::Ref<eng::GameObject>& go) { return go.get(); }

// Accepts a reference to a component or to a game object, the objectOf overloads telling them
// apart. An unset element, or one without an Animation, is passed over silently.
template <class R> void play(const R& element, const char* clip) {
    if (eng::Animation* anim = playerOf(objectOf(element))) anim->play(clip);
}

}  // namespace

TeachUI* GamingDisplayUI::teach() const {
    const Controler* hub = controler.get();
    return hub ? hub->teachUI.get() : nullptr;
}

// ---------------------------------------------------------------- texts

std::string GamingDisplayUI::clockText(int seconds) {
    // The minutes are padded by hand and may grow past two digits: 75 gives "01:15", 600 gives
    // "10:00" and 6000 gives "100:00".
    const int minutes = seconds / 60, rest = seconds % 60;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%d:%02d", minutes < 10 ? "0" : "", minutes, rest);
    return buf;
}

std::string GamingDisplayUI::soarText(float seconds) {
    // The shortest text that reads back as the same float, cut after the first decimal.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, seconds);
    std::string number(buf, res.ptr);
    // Cuts rather than rounds: 2.99 becomes "2.9". A whole number such as 3 has no point and stays
    // "3".
    if (const size_t point = number.find('.'); point != std::string::npos && point + 2 < number.size())
        number.resize(point + 2);
    std::string text = "Soar time:" + number;
    // The label takes 10 of the 13 characters, leaving three for the number: 2.3 fits, while 12.3
    // is shown as "12.".
    if (text.size() > 13) text.resize(13);
    return text;
}

// ---------------------------------------------------------------- the road

float GamingDisplayUI::roadX(const glm::vec3& p) const {
    // Linear mapping measured back from the finish. With a start z of 0 and an end z of 100, a
    // point at 50 lands at 0.75625 - 0.5 * 0.375, about 0.5687. The sign of length cancels out, so
    // levels running towards negative z work too. The result is not clamped.
    const float length = endTran.z - startTran.z;
    // Start and finish share the same z until a level has been stored, and the division below
    // would then be by zero.
    if (length == 0.f) return roadEndPositionZ;
    return roadEndPositionZ - (endTran.z - p.z) / length * (roadEndPositionZ - roadStartPositionZ);
}

eng::GameObject* GamingDisplayUI::placeMarker(const eng::GameObject& base, float x, float y) {
    // Markers hang under the road object, so hiding the road hides them as well.
    eng::Transform* road = RoadAllObj ? &RoadAllObj->transform() : nullptr;
    eng::GameObject& marker = gameObject().scene().instantiate(base, road);
    // The depth comes from the template, which keeps the copy in the same drawing layer.
    marker.transform().setPosition({x, y, base.transform().position().z});
    marker.setActive(true);
    return &marker;
}

void GamingDisplayUI::displayRoadMessage(const glm::vec3& start, const std::vector<glm::vec3>& checkPoints,
                                         const std::vector<glm::vec3>& coins, const glm::vec3& end) {
    init();
    // Both ends must be stored before any roadX call below, since every marker position depends on
    // them.
    startTran = start;
    endTran = end;
    if (const eng::GameObject* base = checkPointBase.get()) {
        const size_t n = checkPoints.size();
        // Two more markers than checkpoints: with n = 2, markers 0 and 3 are the start and finish,
        // and markers 1 and 2 take checkPoints[0] and [1].
        for (size_t i = 0; i < n + 2; ++i) {
            const float x = i == 0 ? roadStartPositionZ : i == n + 1 ? roadEndPositionZ : roadX(checkPoints[i - 1]);
            checkPoint.emplace_back(placeMarker(*base, x + CHECK_POINT_OFFSET_X, CHECK_POINT_Y + CHECK_POINT_OFFSET_Y));
        }
    }
    // The + 1 skips the start marker, as checkpoint i is drawn by marker i + 1. This has to follow
    // the loop that creates the markers; passing false repaints them without the notice.
    reachCheckPoint(GamingStorageData::checkPointMaxIndex + 1, false);
    if (const eng::GameObject* base = coinBase.get())
        for (size_t i = 0; i < coins.size(); ++i) {
            eng::GameObject* marker = placeMarker(*base, roadX(coins[i]) + COIN_OFFSET_X, COIN_Y + COIN_OFFSET_Y);
            // A coin already taken still gets a marker, only hidden, so that positions in the coin
            // list keep matching the coin group numbers.
            if (checkPickupCoin(GamingStorageData::pickUpCoin, static_cast<int>(i))) marker->setActive(false);
            coin.emplace_back(marker);
        }
    if (eng::GameObject* strip = flamePlane.get()) {
        eng::Transform& t = strip->transform();
        t.setPosition({FLAME_PLANE_X, FLAME_PLANE_Y, t.position().z});
    }
    if (const GUIQuadMesh* mesh = flamePlameMesh.get()) flamePlaneMeshUV = mesh->uv();
}

void GamingDisplayUI::init() {
    setShown(shakeBackground, false);
    setShown(inAirTime, false);
    setShown(inAirTimeSign, false);
    setShown(rotateCount, false);
    for (const auto& sign : rotateCountSign) setShown(sign, false);
    setShown(dieGray, false);
    setShown(flameFullBackground, false);
    if (GamingStorageData::isStartPlay)
        if (eng::GUIText* banner = levelCount.get()) {
            banner->setText(GameData::isTeach ? "Teach Mode" : "Level : " + std::to_string(GameData::levelNumber()));
            setShown(levelCount, true);
            play(levelCount, "levelDisplay");
        }
    setShown(spendAllTime, true);
    setShown(flamePushBackground, true);
    setShown(flamePlane, true);
    setShown(RoadAllObj, true);
    setShown(retryCount, true);
    setShown(retryCountSign, true);
}

void GamingDisplayUI::reset() {
    if (eng::GUIText* clock = spendAllTime.get()) clock->setText("00:00");
    // The templates stay (hidden), so that every level can make its markers, coins or not.
    for (auto* markers : {&checkPoint, &coin}) {
        // Clearing the list only drops the references, so the objects are destroyed first.
        for (const auto& m : *markers)
            if (eng::GameObject* go = m.get()) eng::destroy(*go);
        markers->clear();
    }
    isUnDisplayState = false;
    // Matches the "00:00" written above: displaySpendTime next changes the text when a full second
    // has passed.
    timeCount = 0;
}

void GamingDisplayUI::reachCheckPoint(int index, bool isTips) {
    for (size_t i = 0; i < checkPoint.size(); ++i)
        if (eng::GameObject* marker = checkPoint[i].get())
            if (auto* picture = marker->getComponent<eng::GUITexture>()) {
                // Repaints every marker from the index alone, so a lower index turns later markers
                // back to "ahead". With index 1, markers 0 and 1 show as passed. A missing texture
                // leaves the current picture.
                const auto& look = checkPointIsReachSign[static_cast<int>(i) <= index ? 1 : 0];
                if (look) picture->setTexture(look);
            }
    if (index >= 0 && static_cast<size_t>(index) < checkPoint.size()) play(checkPoint[static_cast<size_t>(index)], "ReachCheckpoint");
    if (isTips) {
        setShown(reachPointTips, true);
        setShown(reachPointTipsSign, true);
        play(reachPointTips, "reachCheckPointDisplay");
        play(reachPointTipsSign, "reachCheckPointSignDisplay");
    }
    const TeachUI* t = teach();
    // In the tutorial, notices are taken down again unless its isReachPoint is set, or the index
    // is 0. This must stay after the block above, because it undoes what that block has just
    // shown.
    if (GameData::isTeach && index != 0 && !(t && t->isReachPoint)) {
        unDisplayInAirTime();
        setShown(rotateCount, false);
        for (const auto& sign : rotateCountSign) setShown(sign, false);
        setShown(reachPointTips, false);
        setShown(reachPointTipsSign, false);
    }
}

// Only hides the marker; the stored record of taken coins is not changed here. An index outside
// the list is ignored.
void GamingDisplayUI::pickUpCoin(int index, bool) {
    if (index >= 0 && static_cast<size_t>(index) < coin.size()) setShown(coin[static_cast<size_t>(index)], false);
}

bool GamingDisplayUI::checkPickupCoin(const std::vector<bool>& taken, int index) {
    // A record shorter than the coin list, even an empty one, means the coins beyond its end count
    // as not taken.
    if (index < 0 || static_cast<size_t>(index) >= taken.size()) return false;
    return taken[static_cast<size_t>(index)];
}

void GamingDisplayUI::displayBikerLocation(const glm::vec3& position) {
    eng::GUITexture* icon = biker.get();
    if (!icon) return;
    glm::vec3 p = icon->transform().position();
    // A rider behind the start or past the finish would map off the road, so the icon stops at its
    // ends. std::clamp requires the road's start x to be no greater than its end x.
    p.x = std::clamp(roadX(position), roadStartPositionZ, roadEndPositionZ);
    icon->transform().setPosition(p);
}

// ---------------------------------------------------------------- clock, retries, gauge

void GamingDisplayUI::initUI() {
    displaySpendTime(eng::Time::time - GamingStorageData::startTime);
    displayFlamePush(GamingStorageData::flamePushTime);
    const Controler* hub = controler.get();
    const CT_Biker* rider = hub ? hub->ct_biker.get() : nullptr;
    const Biker* body = rider ? rider->myBiker.get() : nullptr;
    // The body is reached through the hub, the rider controls and the biker; if any link is unset,
    // the icon stays where it was.
    if (const eng::Transform* root = body ? body->root.get() : nullptr) displayBikerLocation(root->position());
}

void GamingDisplayUI::displaySpendTime(float time) {
    const int t = static_cast<int>(std::trunc(time));
    // The clock only moves forward, and its text is rebuilt at most once per whole second: after
    // 12.9 has shown 12, a call with 12.95 or 11 does nothing.
    if (t <= timeCount) return;
    timeCount = t;
    if (eng::GUIText* clock = spendAllTime.get()) clock->setText(clockText(t));
}

void GamingDisplayUI::displayLifves() {
    const Controler* hub = controler.get();
    const CT_Motor* controls = hub ? hub->ct_motor.get() : nullptr;
    const Motor* motor = controls ? controls->myMotor.get() : nullptr;
    // The motor holds the allowance and the storage holds the number used, so the difference is
    // what remains.
    if (motor) displayLifves(motor->retryCount - GamingStorageData::retryCount);
}

void GamingDisplayUI::displayLifves(int count) {
    // The number shown never drops below 1: an allowance of 5 with 5 used still reads "1".
    if (eng::GUIText* text = retryCount.get()) text->setText(std::to_string(std::max(count, 1)));
}

void GamingDisplayUI::displayFlamePush(float time) {
    const float p = time / AdjustData::maxFlameTime;
    setShown(flamePlane, p != 0.f && !isUnDisplayState);
    // Kept hidden with the rest of the gauge while the display is.
    const bool full = p == 1.f && !isUnDisplayState;
    setShown(flameFullBackground, full);
    // The glow clip is started only when it is not already playing, as repeated calls with a full
    // store would otherwise keep restarting it.
    if (full)
        if (eng::Animation* glow = playerOf(flameFullBackground.get()); glow && !glow->isPlaying("FlameFull"))
            glow->play("FlameFull");
    // Visibility is settled above this return on purpose of order: hiding and showing must work
    // even when the fill level has not changed.
    if (p == oldFlamePushPercent) return;
    oldFlamePushPercent = p;
    // Maps the store onto flameMin..1, so a little fuel is still visible. With the default 0.24, a
    // half-full store gives 0.24 + 0.5 * 0.76 = 0.62.
    const float v = flameMin + p * (1.f - flameMin);
    flamePlaneMeshUV = {glm::vec2(0.f, 0.f), glm::vec2(1.f, 0.f), glm::vec2(0.f, v), glm::vec2(1.f, v)};
    if (GUIQuadMesh* mesh = flamePlameMesh.get()) {
        mesh->setUV(flamePlaneMeshUV);
        eng::Rect inset = mesh->pixelInset();
        // Height and texture coordinates shrink by the same v, so the picture is cropped instead
        // of squashed. At v = 0.62 the strip is 76 * 0.62 = 47.12 design pixels, then scaled to
        // the screen.
        inset.height = flamePlaneStartScale * v * ScreenScale::uniform();
        mesh->setPixelInset(inset);
    }
}

// ---------------------------------------------------------------- notices

void GamingDisplayUI::displayInAirTime(float seconds) {
    if (eng::GUIText* text = inAirTime.get()) text->setText(soarText(seconds));
    setShown(inAirTime, true);
    setShown(inAirTimeSign, true);
}

void GamingDisplayUI::unDisplayInAirTime() {
    setShown(inAirTime, false);
    setShown(inAirTimeSign, false);
}

void GamingDisplayUI::displsyRatateCount(int count, bool isForward) {
    const Controler* hub = controler.get();
    if (Audio* audio = hub ? hub->myAudio.get() : nullptr) audio->playSound(Audio::STATE_AUDIO_NAME::UI_HAPPY);
    if (eng::GUIText* text = rotateCount.get())
        text->setText((isForward ? "frontflips + " : "backflips + ") + std::to_string(count));
    setShown(rotateCount, true);
    // One icon at a time: a back flip right after a front flip replaces its icon.
    const auto& icon = rotateCountSign[isForward ? 0 : 1];
    setShown(rotateCountSign[isForward ? 1 : 0], false);
    setShown(icon, true);
    play(icon, "rotateCountSignDisplay");
    play(rotateCount, "rotateCountDisplay");
}

void GamingDisplayUI::shakeAppear() {
    setShown(shakeBackground, true);
    play(shakeBackground, "ShakeAppear");
}

// Plays the closing clip but leaves the object active; unDisplayUI or init switches it off.
void GamingDisplayUI::shakeDisappear() { play(shakeBackground, "ShakeDisappear"); }

void GamingDisplayUI::grayDisplay() {
    setShown(flameFullBackground, false);
    setShown(dieGray, true);
    play(dieGray, "DieGray");
}

void GamingDisplayUI::dieAddDisplay() {
    play(retryCountSign, "DieCountAdd");
    // Looked up by name among the operations registered in the header, so the string must match;
    // that entry calls the overload without arguments. The delay lets the clip begin before the
    // number changes.
    invoke("displayLifves", REFRESH_DELAY);
}

void GamingDisplayUI::extraAddTime() {
    setShown(extraSpendTime, true);
    play(extraSpendTime, "ExtraAddTime");
    invoke("displaySpendTimeInvoke", REFRESH_DELAY);
}

void GamingDisplayUI::displaySpendTimeInvoke() {
    const Controler* hub = controler.get();
    const CT_Motor* controls = hub ? hub->ct_motor.get() : nullptr;
    // Runs after a delay, so the state is checked again: nothing is added once the controls'
    // isStart is set, or when no retry has been used.
    if ((controls && controls->isStart) || GamingStorageData::retryCount == 0) return;
    // The extra goes into the displayed value only, not into startTime. Because the clock never
    // steps back, an elapsed 20.4 with an extra of 5 would show 25 and hold it until a call brings
    // 26 or more.
    displaySpendTime(eng::Time::time - GamingStorageData::startTime + AdjustData::retryExtraTime);
}

// ---------------------------------------------------------------- hide and show

void GamingDisplayUI::unDisplayUI() {
    setShown(extraSpendTime, false);
    setShown(spendAllTime, false);
    setShown(retryCount, false);
    setShown(retryCountSign, false);
    setShown(rotateCount, false);
    for (const auto& sign : rotateCountSign) setShown(sign, false);
    unDisplayInAirTime();
    setShown(shakeBackground, false);
    setShown(flamePushBackground, false);
    setShown(flameFullBackground, false);
    setShown(flamePlane, false);
    setShown(flameClickBackground, false);
    setShown(RoadAllObj, false);
    setShown(reachPointTips, false);
    setShown(reachPointTipsSign, false);
    // Later displayFlamePush calls check this flag and keep the strip and glow hidden. The other
    // elements do not consult it, so a notice call made meanwhile still shows its element.
    isUnDisplayState = true;
}

void GamingDisplayUI::showGauge() {
    // The full-store glow is left out, since it depends on the amount stored.
    setShown(flamePushBackground, true);
    setShown(flameClickBackground, true);
    setShown(flamePlane, true);
}

void GamingDisplayUI::hideTakenCoins() {
    // Only the level's first three coin groups are looked at.
    const size_t n = std::min<size_t>(3, coin.size());
    for (size_t i = 0; i < n; ++i)
        if (checkPickupCoin(GamingStorageData::pickUpCoin, static_cast<int>(i))) setShown(coin[i], false);
}

void GamingDisplayUI::diplayUI() {
    setShown(spendAllTime, true);
    setShown(retryCount, true);
    setShown(retryCountSign, true);
    setShown(RoadAllObj, true);
    // Has to be cleared before displayFlamePush below, which would otherwise hide the strip again.
    isUnDisplayState = false;
    const TeachUI* t = teach();
    // Relies on the order of the STATE values: in the tutorial the gauge returns only for steps
    // after Titl.
    const bool pastTilt = t && static_cast<int>(t->myState) > static_cast<int>(TeachUI::STATE::Titl);
    if (!GameData::isTeach || pastTilt) {
        showGauge();
        oldFlamePushPercent = -1.f;   // redrawn whatever it held
        displayFlamePush(GamingStorageData::flamePushTime);
        if (GamingStorageData::isFlamePushing) setShown(shakeBackground, true);
        if (GamingStorageData::flamePushTime == AdjustData::maxFlameTime) {
            setShown(flameFullBackground, true);
            play(flameFullBackground, "FlameFull");
        }
    }
    hideTakenCoins();
}

void GamingDisplayUI::teachDisplayUI(TeachUI::STATE step) {
    // The Acc step brings up everything except the gauge; any other step adds just the gauge to
    // what is already visible.
    if (step != TeachUI::STATE::Acc) {
        showGauge();
        return;
    }
    setShown(spendAllTime, true);
    setShown(retryCount, true);
    setShown(retryCountSign, true);
    setShown(RoadAllObj, true);
    isUnDisplayState = false;
    hideTakenCoins();
}

void GamingDisplayUI::over() { setShown(flameFullBackground, false); }
