/*
 * Runs the garage page: the room, the show model on its turntable, the property bars, the choice
 * of upgrades and the purchases. make() builds the room and the screen and joins them to the click
 * handler; displayGarage() and unDisplayGarage() open and close the page. Browsing goes through
 * displayThisMotor(), which draws the motorcycle in displayMotorIndex. Levels chosen but not yet
 * paid for sit in levelProgessExtra and their total in levelUpAllCost, and the two must change
 * together. update() moves the bars, the cost and the model from start times the other methods
 * store.
 */
#include "screens/menu/GarageDisplayUI.h"

#include <algorithm>
#include <cmath>

#include "audio/Audio.h"
#include "camera/RotateCamera.h"
#include "core/AdjustData.h"
#include "core/GameData.h"
#include "core/UiSign.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"
#include "host/AnalyticsText.h"
#include "host/Platform.h"
#include "level/GlobalDefine.h"
#include "progress/FileData.h"
#include "progress/GarageMotorLevelUp.h"
#include "progress/Purchases.h"
#include "screens/menu/CommonClickUI.h"
#include "screens/menu/GarageClickUI.h"
#include "screens/menu/GarageLayout.h"
#include "screens/menu/MainUI.h"
#include "ui/Shown.h"

// Both templates are loaded before anything enters the scene, and a later failure destroys both
// objects again, so a null result leaves no half-built garage behind.
GarageDisplayUI* GarageDisplayUI::make(eng::Scene& scene, std::string* error) {
    const std::shared_ptr<eng::Template> room = eng::TemplateLoader::load(GARAGE_SCENE, error);
    const std::shared_ptr<eng::Template> screen = room ? eng::TemplateLoader::load(PATH, error) : nullptr;
    if (!screen) return nullptr;
    eng::GameObject& garage = scene.instantiate(room->root());
    eng::GameObject& go = scene.instantiate(screen->root());
    auto& display = go.addComponent<GarageDisplayUI>();
    if (!GarageLayout::bind(display, garage, error)) {
        // The reason is already in error; the path of the screen's template goes in front of it to
        // show which file to look in.
        if (error) *error = eng::Resources::resolve(PATH, eng::ResourceKind::Template).string() + ": " + *error;
        scene.destroyImmediate(go);
        scene.destroyImmediate(garage);
        return nullptr;
    }
    GarageClickUI* clicks = go.getComponent<GarageClickUI>();
    if (!clicks) {
        if (error) *error = eng::Resources::resolve(PATH, eng::ResourceKind::Template).string() + ": holds no GarageClickUI";
        scene.destroyImmediate(go);
        scene.destroyImmediate(garage);
        return nullptr;
    }
    clicks->garageDisplayUi = &display;
    display.garageClickUi = clicks;
    display.garageMotorLevelUp = &go.addComponent<GarageMotorLevelUp>();
    eng::GameObject& cam = display.garageCamera->gameObject();
    auto& turning = cam.addComponent<RotateCamera>();
    turning.lookAtMotorGoal = GarageLayout::goalOf(garage);
    display.rotateCamera = &turning;
    // The camera and the panels start switched off, and displayGarage() turns them on. Left
    // enabled, the garage camera would be active while the menu is up.
    display.garageCamera->setEnabled(false);
    for (const auto& panel : {display.up, display.down, display.left, display.middle, display.background})
        ui::setShown(panel, false);
    return &display;
}

GarageMotorLevelUp* GarageDisplayUI::catalogue() const { return garageMotorLevelUp.get(); }

bool GarageDisplayUI::storeOpen() const {
    const CommonClickUI* bar = commonClickUI.get();
    return bar && bar->isPurchase;
}

void GarageDisplayUI::openStore(const char* why) {
    if (CommonClickUI* bar = commonClickUI.get()) bar->openStore(why);
}

void GarageDisplayUI::playSound(int name) const {
    if (Audio* a = myAudio.get()) a->playSound(static_cast<Audio::STATE_AUDIO_NAME>(name));
}

void GarageDisplayUI::start() {
    // Kept so that displayGarage() can hide the menu's scenery and unDisplayGarage() can bring it
    // back.
    if (MainUI* menu = mainUI.get()) scenery_ = menu->combineObj;
    // The garage's own look: dim ambient under its lamps, the shadow boxed round the turntable.
    eng::RenderSettings& look = eng::RenderSettings::current();
    look.ambientLight = {0.34f, 0.34f, 0.38f, 1.f};
    look.sky.top = {0.05f, 0.06f, 0.08f, 1.f};
    look.sky.horizon = {0.16f, 0.17f, 0.2f, 1.f};
    look.sky.bottom = {0.08f, 0.08f, 0.09f, 1.f};
    look.shadows.extent = 4.f;
    look.shadows.strength = 0.7f;
    if (eng::GameObject* table = motorDownObj.get()) look.shadows.focus = &table->transform();
    makeMotor();
}

void GarageDisplayUI::makeMotor() {
    displayMotorIndex = GameData::motorIndex;
    loadModel(GameData::motorIndex);
}

// Puts another model on the turntable. The old one goes first, so a template that fails to load
// leaves the turntable empty with the reason logged. oldDisplayMotorIndex is set only at the end
// and thus names the last model that did load.
void GarageDisplayUI::loadModel(int motor) {
    eng::Transform* at = motorInitTran.get();
    if (!at) return;
    if (eng::GameObject* old = motorObj.get()) gameObject().scene().destroyImmediate(*old);
    motorObj = nullptr;
    std::string error;
    const std::shared_ptr<eng::Template> model = eng::TemplateLoader::load("Motor/motor" + std::to_string(motor), &error);
    if (!model) {
        eng::logProblem(error);
        return;
    }
    eng::GameObject& bike = gameObject().scene().instantiate(model->root(), at->position(), at->rotation());
    // A show model: its bodies follow the turntable instead of falling.
    for (eng::Rigidbody* body : bike.getComponentsInChildren<eng::Rigidbody>(true)) body->setIsKinematic(true);
    motorObj = &bike;
    // The new model stands at its starting rotation, so the table goes back to its own;
    // turnModel() then turns both by the same angle and keeps them in line.
    if (eng::GameObject* table = motorDownObj.get()) table->transform().setEulerAngles(TURNTABLE_EULER);
    oldDisplayMotorIndex = motor;
}

void GarageDisplayUI::turnModel(float degrees) {
    for (const auto& part : {motorObj, motorDownObj})
        if (eng::GameObject* go = part.get()) go->transform().rotate({0.f, degrees, 0.f}, true);
}

// Builds the coin bar on the first opening and keeps it. After a failure commonClickUI stays null,
// so the next displayGarage() tries again.
void GarageDisplayUI::getCommonUI() {
    if (commonClickUI) return;
    eng::GameObject* top = up.get();
    if (!top) return;
    std::string error;
    CommonClickUI* bar = CommonClickUI::make(top->transform(), UiSign::COMMON_UI_GARAGE, myAudio.get(), &error);
    if (!bar) {
        eng::logProblem(error);
        return;
    }
    bar->ownerAllowsTouch = [self = eng::Ref<GarageDisplayUI>(this)] { return self && self->isDisplay; };
    // The garage's bar uses the same store page as the menu's bar, if that bar exists by now.
    if (MainUI* menu = mainUI.get())
        if (const CommonClickUI* mainBar = menu->commonClickUI.get()) bar->storeUi = mainBar->storeUi;
    commonClickUI = bar;
    commonClickObj = &bar->gameObject();
    if (GarageClickUI* clicks = garageClickUi.get()) clicks->addBarToNavigation(*bar);
    bar->gameObject().setActive(false);
}

// The argument is kept as index and tells where the page was opened from: 0 is the menu, 1 the way
// to a race. It decides the text on the confirm button and where confirm and Back lead.
void GarageDisplayUI::displayGarage(int i) {
    index = i;
    for (auto* element : {&upgradePic, &ok_nextPic})
        if (eng::GUITexture* e = element->get()) e->transform().setLocalScale({0.f, 0.f, 1.f});
    for (const auto& b : levelUp)
        if (eng::GUITexture* e = b.get()) e->transform().setLocalScale({0.f, 0.f, 1.f});
    for (const auto& panel : {up, down, middle, left}) ui::setShown(panel, true);
    ui::playClip(down, "DownAppear");
    ui::playClip(up, "UpAppear");
    ui::playClip(middle, "RightAppear");
    if (GarageMotorLevelUp* c = catalogue()) c->reset();
    ui::setShown(background, true);
    ui::playClip(background, "BackgroundAppear");
    ui::setShown(scenery_, false);
    if (eng::Camera* cam = garageCamera.get()) cam->setEnabled(true);
    // This has to come before the garageIsNew step below, because it sets displayMotorIndex back
    // to GameData::motorIndex and would undo the jump to the new motorcycle.
    displayGarageCommon();
    getCommonUI();
    if (CommonClickUI* bar = commonClickUI.get()) {
        bar->gameObject().setActive(true);
        bar->display();
    }
    invoke("setDisplayTrue", SHOW_DELAY);
    // Two flags differ by one swapped letter. isDiaplay is set at once and lets updateModel() turn
    // the model; taps, Back and key focus go by isDisplay.
    isDiaplay = true;
    if (RotateCamera* cam = rotateCamera.get()) cam->startLookAtMotor();
    // Only a visit from the menu opens on the new motorcycle. The value 0 stands for none, so
    // motorcycle 0 can't be announced this way.
    if (i == 0 && FileData::garageIsNew > 0 && FileData::garageIsNew < AdjustData::MOTOR_ALL_NUMBER) {
        displayMotorIndex = FileData::garageIsNew;
        displayThisMotor();
    }
    if (Audio* a = myAudio.get()) a->motorBoomChoice(displayMotorIndex);
}

void GarageDisplayUI::unDisplayGarage() {
    isDisplay = false;
    // Without the cancel, a page closed during SHOW_DELAY would still get its setDisplayTrue call
    // afterwards.
    cancelInvoke("setDisplayTrue");
    ui::setShown(up, false);
    ui::setShown(down, false);
    ui::playClip(middle, "RightDisappear");
    ui::setShown(middle, false);
    ui::setShown(left, false);
    ui::setShown(background, false);
    ui::setShown(scenery_, true);
    if (eng::Camera* cam = garageCamera.get()) cam->setEnabled(false);
    FileData::setGameData();
    // Read only after setGameData() has run, so the model left on the turntable is the one
    // GameData holds and not the last one browsed to.
    displayMotorIndex = GameData::motorIndex;
    // When the right model is already loaded, turning it and the table back to their starting
    // angles saves a reload; loadModel() does the same for a new one.
    if (displayMotorIndex == oldDisplayMotorIndex && motorObj) {
        if (const eng::Transform* at = motorInitTran.get()) motorObj->transform().setRotation(at->rotation());
        if (eng::GameObject* table = motorDownObj.get()) table->transform().setEulerAngles(TURNTABLE_EULER);
    } else {
        loadModel(displayMotorIndex);
    }
    isDiaplay = false;
    if (RotateCamera* cam = rotateCamera.get()) cam->startRotate();
}

// Breaks a text in two at its first plus sign. The plus and the last character are dropped, and
// the rest goes on a second line behind 15 spaces: "Speed+fast." gives "Speed" and below it
// "fast". A text without a plus comes back unchanged.
std::string GarageDisplayUI::descriptionText(const std::string& text) {
    const size_t plus = text.find('+');
    if (plus == std::string::npos) return text;
    std::string rest = text.substr(plus + 1);
    if (!rest.empty()) rest.pop_back();
    return text.substr(0, plus) + "\n" + std::string(15, ' ') + rest;
}

void GarageDisplayUI::showDescription(int motor) {
    const GarageMotorLevelUp* c = catalogue();
    if (eng::GUIText* t = motorDestribeText.get(); t && c && motor >= 0 && motor < GarageMotorLevelUp::MOTOR_COUNT)
        t->setText(descriptionText(c->motorDestribeStr[static_cast<size_t>(motor)]));
}

void GarageDisplayUI::showCostElements(bool shown) {
    ui::setShown(levelUpCostSign, shown);
    ui::setShown(levelUpCostText, shown);
    ui::setShown(levelUpCostPic, shown);
}

void GarageDisplayUI::showLevelUpButtons(bool shown) {
    for (const auto& b : levelUp) ui::setShown(b, shown);
}

void GarageDisplayUI::displayGarageCommon() {
    if (eng::GUIText* t = sign.get()) t->setText("GARAGE");
    if (eng::GUIText* t = ok_nextText.get()) t->setText(index == 1 ? "NEXT" : "OK");
    ui::setShown(left, true);
    ui::setShown(upgradePic, true);
    ui::setShown(motorBackgroundPic, true);
    if (eng::GUIText* t = upgradeText.get()) t->setText("UPGRADE");
    ui::setShown(motorDestribeText, true);
    showDescription(GameData::motorIndex);
    showCostElements(false);
    showLevelUpButtons(false);
    nowLevelProgress.fill(0.f);
    if (GarageClickUI* clicks = garageClickUi.get()) clicks->state = GarageClickUI::GARAGE_PAGE;
    // The chosen levels and their total are cleared before displayThisMotor() draws from them;
    // otherwise a choice made for one motorcycle would show on the next.
    levelUpAllCost = 0;
    levelProgessExtra.fill(0);
    setLevelProgress();
    displayMotorIndex = GameData::motorIndex;
    displayThisMotor();
}

void GarageDisplayUI::displayThisMotor() {
    const int m = displayMotorIndex;
    // With the drawn values at zero, setLevelProgress() lets the bars grow from empty for each
    // motorcycle instead of sliding over from the last one's values.
    nowLevelProgress.fill(0.f);
    // The arrow is hidden at either end of the list, in step with the range showNeighbour()
    // allows.
    ui::setShown(leftMotorPic, m != 0);
    ui::setShown(rightMotorPic, m != AdjustData::MOTOR_ALL_NUMBER - 1);
    GarageMotorLevelUp* c = catalogue();
    // Set ahead of setLevelProgress(), which reads motorNowIndex for the retry count.
    if (c) c->motorNowIndex = m;
    const bool owned = FileData::isMotorBuy(m);
    ui::setShown(motorCostText, !owned);
    ui::setShown(motorCostBackground, !owned);
    ui::setShown(motorCostSign, !owned);
    ui::setShown(buyMotorPic, !owned);
    if (!owned && c)
        if (eng::GUIText* t = motorCostText.get()) t->setText(std::to_string(c->motorBuyCost[static_cast<size_t>(m)]));
    // Entry 0 of buttonTexture and textMaterial is the look for an owned motorcycle, entry 1 the
    // look for one still to be bought, for which upgrade and confirm do nothing.
    const size_t look = owned ? 0 : 1;
    for (const auto& pic : {upgradePic, ok_nextPic})
        if (eng::GUITexture* e = pic.get(); e && buttonTexture[look]) e->setTexture(buttonTexture[look]);
    for (const auto& text : {upgradeText, ok_nextText})
        if (eng::GUIText* t = text.get()) t->setColor(textMaterial[look]);
    // The model is loaded only on a real change; buyMotor() comes through here with the right one
    // already in place.
    if (m != oldDisplayMotorIndex) loadModel(m);
    FileData::chooseMotor(m);
    if (c) c->changeMotor(m);
    displayLevelUpPic();
    setLevelProgress();
    showDescription(m);
}

void GarageDisplayUI::sizeBar(eng::GUITexture* bar, float value) const {
    if (!bar) return;
    const glm::vec2 s = GlobalDefine::screenScale;
    const float h = BAR_HEIGHT * s.y;
    // value is the share of the full length, so 0.5 gives half of BAR_WIDTH times the screen's x
    // scale. A negative value is drawn as an empty bar, and the offset of half the height centres
    // the bar vertically.
    bar->setPixelInset({0.f, -h / 2.f, std::max(0.f, value) * BAR_WIDTH * s.x, h});
}

void GarageDisplayUI::setLevelProgress() {
    const GarageMotorLevelUp* c = catalogue();
    if (!c) return;
    const float now = eng::Time::time;
    for (int l = 0; l < PROPERTIES; ++l) {
        const size_t i = static_cast<size_t>(l);
        // The bar starts from the value drawn now, so a tap in the middle of a run carries on from
        // there without a jump.
        startLevelProgress[i] = nowLevelProgress[i];
        endLevelProgress[i] = c->getThisLevelPercent(l, levelProgessExtra[i]);
        levelProgressChangeTime[i] = now;
        // Bars move at one speed, so a change of 0.2 takes twice as long as one of 0.1. No change
        // gives a time of 0, which updateBars() ends at once without dividing by it.
        levelProgressAllTime[i] = std::abs(endLevelProgress[i] - startLevelProgress[i]) / speed;
        barRunning[i] = true;
        sizeBar(levelProgressBackground[i].get(), c->getThisLevelAllPercent(l));
    }
    if (eng::GUIText* t = levelRetryCountText.get()) t->setText(std::to_string(c->motorNowIndex + 4));
}

void GarageDisplayUI::displayUpgrage() {
    if (!FileData::isMotorBuy(displayMotorIndex)) return;
    if (eng::GUIText* t = sign.get()) t->setText("UPGRAGE");
    if (eng::GUIText* t = ok_nextText.get()) t->setText("OK");
    showCostElements(true);
    if (eng::GUIText* t = levelUpCostText.get()) t->setText("0");
    showLevelUpButtons(true);
    displayLevelUpPic();
    if (eng::GUIText* t = upgradeText.get()) t->setText("CANCEL");
    ui::setShown(motorDestribeText, false);
    ui::setShown(left, false);
    ui::setShown(motorBackgroundPic, true);
    if (GarageClickUI* clicks = garageClickUi.get()) clicks->state = GarageClickUI::UPGRADE_PAGE;
    // nowCoin is the number on the screen and levelUpAllCost the real total; the shown count
    // starts again from 0 to match the text set above.
    nowCoin = 0.f;
    isCoinCounting = false;
}

void GarageDisplayUI::displayLevelUpPic() {
    const GarageMotorLevelUp* c = catalogue();
    if (!c) return;
    for (int l = 0; l < PROPERTIES; ++l) {
        const size_t i = static_cast<size_t>(l);
        // levelUp holds a plus and a minus for each property, at 2 * i and 2 * i + 1. Pictures 0
        // and 1 are the plus when it can and can't be used, 2 and 3 the same for the minus.
        if (eng::GUITexture* plus = levelUp[2 * i].get()) plus->setTexture(levelUpPic[c->isThisLevelCanLevelUp(l, levelProgessExtra[i]) ? 0 : 1]);
        if (eng::GUITexture* minus = levelUp[2 * i + 1].get()) minus->setTexture(levelUpPic[levelProgessExtra[i] > 0 ? 2 : 3]);
    }
}

// Starts the cost counting towards now. The first argument is not used: the count sets out from
// nowCoin, the number on screen, so quick taps in a row follow on from each other.
void GarageDisplayUI::displayCostCoinChange(float, float now) {
    startCoin = nowCoin;
    endCoin = now;
    coinChangeTime = eng::Time::time;
    coinChangeAllTime = COST_COUNT_TIME;
    isCoinCounting = true;
    // A falling count, as after a minus, starts no sound.
    if (endCoin >= startCoin) playSound(static_cast<int>(Audio::STATE_AUDIO_NAME::UI_NUMBERADD));
}

void GarageDisplayUI::addLevelUpThisLevel(int level) {
    const GarageMotorLevelUp* c = catalogue();
    const size_t i = static_cast<size_t>(level);
    if (!c || !c->isThisLevelCanLevelUp(level, levelProgessExtra[i])) return;
    // The price is asked for with the count before the raise, as that is the level being added.
    const int price = c->levelUpThisLevelCost(level, levelProgessExtra[i]);
    displayCostCoinChange(nowCoin, static_cast<float>(levelUpAllCost + price));
    levelUpAllCost += price;
    ++levelProgessExtra[i];
    displayLevelUpPic();
    setLevelProgress();
}

void GarageDisplayUI::glusThisLevel(int level) {
    const GarageMotorLevelUp* c = catalogue();
    const size_t i = static_cast<size_t>(level);
    if (!c || levelProgessExtra[i] <= 0) return;
    // Lowered before the price is asked for, so the amount taken off is the one that was added:
    // the plus that went from 2 to 3 asked with 2, and the minus back from 3 asks with 2 as well.
    --levelProgessExtra[i];
    const int price = c->levelUpThisLevelCost(level, levelProgessExtra[i]);
    displayCostCoinChange(nowCoin, static_cast<float>(levelUpAllCost - price));
    levelUpAllCost -= price;
    displayLevelUpPic();
    setLevelProgress();
}

bool GarageDisplayUI::accountCost() {
    // When the payment is refused, the chosen levels and their cost stay as they are, so the
    // player can return from the store and confirm again.
    if (!Purchases::payUpgrade(GameData::motorIndex, levelProgessExtra, levelUpAllCost)) {
        openStore(AnalyticsText::CLICK_STORE_FROM_GARAGE_LEVEL_UP);
        return false;
    }
    displayCostCoinChange(nowCoin, 0.f);
    levelUpAllCost = 0;
    if (GarageMotorLevelUp* c = catalogue()) c->reset();
    // Cleared before the bars are drawn again, or they would still add the extras that have just
    // been paid for.
    levelProgessExtra.fill(0);
    displayLevelUpPic();
    setLevelProgress();
    if (CommonClickUI* bar = commonClickUI.get()) bar->display();
    return true;
}

bool GarageDisplayUI::buyMotor() {
    const GarageMotorLevelUp* c = catalogue();
    const int m = displayMotorIndex;
    // The range is checked before the index is cast to size_t, where a negative number would turn
    // into a huge one. An owned motorcycle is not sold again.
    if (!c || m < 0 || m >= GarageMotorLevelUp::MOTOR_COUNT || FileData::isMotorBuy(m)) return false;
    const int price = c->motorBuyCost[static_cast<size_t>(m)];
    if (!Purchases::buyMotor(m, price)) {
        openStore(AnalyticsText::CLICK_STORE_FROM_GARAGE_BUY_CAR);
        return false;
    }
    // The same motorcycle is shown once more, so that its price and buy button go away and the
    // other buttons take the look for an owned one.
    displayThisMotor();
    if (CommonClickUI* bar = commonClickUI.get()) bar->display();
    if (Audio* a = myAudio.get()) a->motorBoomChoice(GameData::motorIndex);
    Platform::buyCarFlurrySend(AnalyticsText::buyCar(GameData::motorIndex));
    return true;
}

void GarageDisplayUI::rotateMotor(float angle) {
    taragRotateAngle = angle;
    // The eased share of the way is 12 times the frame time, held to 1 so that a slow frame can't
    // overshoot. At 0.02 s it is 0.24, so from 0 towards 4 degrees the angle becomes 0.96.
    const float t = std::clamp(eng::Time::deltaTime * 12.f, 0.f, 1.f);
    rotateAngle = rotateAngle + (angle - rotateAngle) * t;
    startRotateMotorTime = eng::Time::time;
    isStartRotateMotor = true;
    isStopRotateMotor = false;
    if (displayMotorIndex == GameData::motorIndex) turnModel(-rotateAngle);
}

void GarageDisplayUI::stopRotateMotor() {
    isStopRotateMotor = true;
    // The clock starts again at the release, so the glide in updateModel() is timed from here and
    // not from the last drag.
    startRotateMotorTime = eng::Time::time;
}

void GarageDisplayUI::updateBars(float now) {
    for (size_t i = 0; i < PROPERTIES; ++i) {
        if (!barRunning[i]) continue;
        const float elapsed = now - levelProgressChangeTime[i];
        // The last step sets the exact end value and stops the bar. Testing the time first also
        // keeps a run of length 0 away from the division below.
        if (elapsed >= levelProgressAllTime[i]) {
            nowLevelProgress[i] = endLevelProgress[i];
            barRunning[i] = false;
        } else {
            nowLevelProgress[i] = startLevelProgress[i] + (endLevelProgress[i] - startLevelProgress[i]) * elapsed / levelProgressAllTime[i];
        }
        sizeBar(levelProgress[i].get(), nowLevelProgress[i]);
    }
}

void GarageDisplayUI::updateCostCount(float now) {
    if (!isCoinCounting) return;
    const float elapsed = now - coinChangeTime;
    if (elapsed >= coinChangeAllTime) {
        nowCoin = endCoin;
        isCoinCounting = false;
        if (Audio* a = myAudio.get()) a->stopSound(Audio::STATE_AUDIO_NAME::UI_NUMBERADD);
    } else {
        // Cut to whole coins: a third of the way from 0 to 250 shows 83.
        nowCoin = std::trunc(startCoin + (endCoin - startCoin) * elapsed / coinChangeAllTime);
    }
    if (eng::GUIText* t = levelUpCostText.get()) t->setText(std::to_string(std::max(0, static_cast<int>(nowCoin))));
}

void GarageDisplayUI::updateModel(float now) {
    if (!isDiaplay || displayMotorIndex != GameData::motorIndex) return;
    // While a swipe is held, only rotateMotor() turns the model. After the release it glides on by
    // 15 percent of the last angle each frame, fading with time: with rotateAngle at 10 and 0.2 s
    // gone, 10 * 0.15 * 0.8 is 1.2 degrees. The return keeps the model's own slow turn from adding
    // to this.
    if (isStartRotateMotor && now - startRotateMotorTime < SWIPE_HOLD) {
        if (isStopRotateMotor) turnModel(-rotateAngle * 0.15f * (1.f - (now - startRotateMotorTime)));
        return;
    }
    isStartRotateMotor = false;
    // Scaled by the frame time, so the model's own turn has the same speed at any frame rate. It
    // rests while the store is open.
    if (commonClickUI && !storeOpen()) turnModel(-ownRotateAngle * eng::Time::deltaTime);
}

void GarageDisplayUI::update() {
    // One reading of the clock serves all three steps, the same clock their start times were taken
    // from.
    const float now = eng::Time::time;
    updateBars(now);
    updateCostCount(now);
    updateModel(now);
}
