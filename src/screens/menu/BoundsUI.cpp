/*
 * Decides whether a daily bonus is due, shows the login week and stores the extra coin share.
 * getBounds comes first: it asks the host for the day and sets the day number that the page
 * prints. start then shows the page and boundsInit applies the share, so the bonus counts from the
 * moment it is shown, not from the tap that closes it. Either button ends in getReward, which
 * returns to the main page and blocks further bonuses in this process.
 */
#include "screens/menu/BoundsUI.h"

#include <algorithm>

#include "audio/Audio.h"
#include "core/GameData.h"
#include "core/UiSign.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"
#include "host/AnalyticsText.h"
#include "host/Platform.h"
#include "progress/FileData.h"
#include "screens/menu/MainUI.h"
#include "ui/FocusNavigator.h"
#include "ui/Shown.h"

namespace {
// Extra hit margin of the bonus page's close button, design pixels.
constexpr eng::Rect kBoundsExitMargin{0.f, 0.f, 60.f, 0.f};
}  // namespace

BoundsUI* BoundsUI::make(eng::Scene& scene, std::string* error) {
    const std::shared_ptr<eng::Template> screen = eng::TemplateLoader::load(PATH, error);
    if (!screen) return nullptr;
    eng::GameObject& go = scene.instantiate(screen->root());
    if (BoundsUI* ui = go.getComponent<BoundsUI>()) {
        ui::setShown(ui->background, false);
        return ui;
    }
    // The template loaded but lacks the component, so the fresh instance is removed again rather
    // than left in the scene.
    if (error) *error = eng::Resources::resolve(PATH, eng::ResourceKind::Template).string() + ": holds no BoundsUI";
    scene.destroyImmediate(go);
    return nullptr;
}

int BoundsUI::getBounds() {
    if (GameData::isToLimit) return -1;
    // While the stored count is still 0 no bonus is given, and the host is not asked.
    if (FileData::dailyLoadingCount == 0) {
        FileData::setDailyLoadingCount();
        return -1;
    }
    FileData::setDailyLoadingCount();
    if (isGetReward || !Platform::isCanShowBonus()) return -1;
    const int a = Platform::getDailyBounsDay();
    if (a < 0) return -1;
    day = a + 1;
    Platform::dailyBounsFlurrySend(AnalyticsText::dailyBonus(a));
    // The page has seven days, but a login streak can be longer: a = 9 sets day to 10 and returns
    // 6, the last index.
    return std::min(a, DAYS - 1);
}

void BoundsUI::findTransform() {
    auto& nav = gameObject().addComponent<FocusNavigator>();
    navigator = &nav;
    // The navigator may outlive this object, so the lambda holds a Ref and checks it first.
    nav.canNavigate = [self = eng::Ref<BoundsUI>(this)] { return self && self->isAppear && !isGetReward; };
    if (ClickButton* b = makeClickButton(okPic.get(), UiSign::BOUNDS_OK, okButton, false)) nav.add(*b);
    if (ClickButton* b = makeClickButton(exitPic.get(), UiSign::BOUNDS_EXIT, exitButton, true, &kBoundsExitMargin)) nav.add(*b);
}

void BoundsUI::start(int index) {
    init();
    displayBounds();
    boundsInit(index);
}

void BoundsUI::displayBounds() {
    ui::setShown(background, true);
    ui::playClip(background, "RightAppear");
    ui::playClip(loginThisDay, "Appear");
}

void BoundsUI::boundsInit(int index) {
    const size_t today = static_cast<size_t>(std::clamp(index, 0, DAYS - 1));
    // Stored as a fraction: index 2 pays 12 percent, so 0.12.
    GameData::addBounds = static_cast<float>(boundsPay[today]) / 100.f;
    FileData::setBounds(GameData::addBounds);
    bonusIndex = static_cast<int>(today);
    isAppear = true;
    if (eng::GUITexture* marker = loginThisDay.get())
        if (const eng::GUITexture* pic = loginDayPic[today].get()) {
            const glm::vec3 at = pic->transform().position();
            // Only x and y follow today's picture; the marker keeps its own z and with it its
            // drawing depth.
            marker->transform().setPosition({at.x, at.y, marker->transform().position().z});
        }
    // Days before today get the "passed" picture; today and later ones keep the other.
    for (size_t i = 0; i < DAYS; ++i)
        if (eng::GUITexture* pic = loginDayPic[i].get()) pic->setTexture(loginDayTexture[i < today ? 1 : 0]);
    for (int i = 0; i < SLOTS; ++i) {
        // Slot 1 is today; slot 0 the day before (none on the first day).
        const int dayOfSlot = index - 1 + i;
        const bool shown = dayOfSlot >= 0 && dayOfSlot < DAYS;
        ui::setShown(addBoundText[static_cast<size_t>(i)], shown);
        ui::setShown(addBoundPic[static_cast<size_t>(i)], shown);
        if (shown)
            if (eng::GUIText* t = addBoundText[static_cast<size_t>(i)].get())
                t->setText(std::to_string(boundsPay[static_cast<size_t>(dayOfSlot)]) + "%");
    }
    // The day number is not capped, unlike the percentage: on the tenth day it reads "Day 10" with
    // 28 %.
    if (eng::GUIText* t = loginTips1.get()) t->setText("Current : Day " + std::to_string(day));
    if (eng::GUIText* t = loginTips2.get())
        t->setText(std::to_string(boundsPay[today]) + "% extra coins will be rewarded after a race !");
}

void BoundsUI::unDisplayBounds() {
    ui::playClip(background, "RightDisappear");
    ui::setShown(background, false);
    isAppear = false;
}

void BoundsUI::getReward() {
    // A second tap must not open the main page again. The flag is static, so it also makes
    // getBounds answer -1 from here on.
    if (isGetReward) return;
    isGetReward = true;
    unDisplayBounds();
    if (MainUI* menu = mainUi.get()) menu->displayMain();
}

bool BoundsUI::commonTouchButton(BaseButton& button) {
    playPressAnimation(button);
    if (const MainUI* menu = mainUi.get())
        if (Audio* a = menu->myAudio.get()) a->playSound(Audio::STATE_AUDIO_NAME::GUI_BUTTON);
    return true;
}

void BoundsUI::commonLeaveButton(BaseButton& button) { playUnPressAnimation(button); }

void BoundsUI::commonTapButton(BaseButton& button) {
    if (button.sign == UiSign::BOUNDS_EXIT || button.sign == UiSign::BOUNDS_OK) getReward();
}
