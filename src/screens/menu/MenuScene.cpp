/*
 * Builds the menu scene from separately loaded templates and joins the screens by hand, mostly in
 * both directions, so that each can lead back to the main menu. build starts with the host
 * receiver, the bill manager and the sound, which the screens are then given. Without the main
 * layout, the loading screen or the garage it logs the error and stops; a missing level selection,
 * settings, offer or bonus is logged and left out. MainUI copes with the gaps because it tests its
 * references before use.
 */
#include "screens/menu/MenuScene.h"

#include "audio/Audio.h"
#include "camera/Curve.h"
#include "camera/RotateCamera.h"
#include "core/ApplicationLevel.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "host/Platform.h"
#include "screens/menu/BillManager.h"
#include "screens/menu/BoundsUI.h"
#include "screens/menu/ChooseLevelDisplay.h"
#include "screens/menu/ChooseLevelList.h"
#include "screens/menu/ExitUI.h"
#include "screens/menu/GarageDisplayUI.h"
#include "screens/menu/LimitUI.h"
#include "screens/menu/LoadingUI.h"
#include "screens/menu/MainUI.h"
#include "screens/menu/MenuScreenComponents.h"
#include "screens/menu/MiddleUI.h"
#include "screens/menu/SettingClickUI.h"
#include "ui/SaveNotice.h"
#include "ui/ScreenLayout.h"

void MenuScene::registerScenes() {
    // Comes before the builders are registered, since they load templates that look up their
    // component types by name.
    registerMenuScreenComponents();
    eng::SceneManager& scenes = eng::SceneManager::instance();
    scenes.registerScene(ApplicationLevel::CHOOSE_LEVEL, "menu", build);
    scenes.registerScene(ApplicationLevel::MIDDLE, "middle", MiddleUI::buildScene);
}

void MenuScene::build(eng::Scene& scene) {
    // The host delivers its callbacks to the object of this name.
    scene.createObject("Platform").addComponent<Platform>();
    BillManager::ensure(scene);
    Audio& audio = scene.createObject("Audio").addComponent<Audio>();
    scene.createObject("SaveNotice").addComponent<SaveNotice>();

    std::string error;
    eng::GameObject* layout = ScreenLayout::make(scene, LAYOUT, &error);
    MainUI* menu = layout ? layout->getComponentInChildren<MainUI>(true) : nullptr;
    if (!menu) {
        // make fills `error` only when the layout itself failed; for a layout without a MainUI the
        // text is put together here.
        eng::logProblem(layout ? ScreenLayout::fileOf(LAYOUT) + ": the layout holds no MainUI" : error);
        return;
    }
    menu->myAudio = &audio;
    // makeMain has already bound the dialog, which lies in the same layout; only the way back is
    // missing.
    if (ExitUI* dialog = menu->exitUi.get()) dialog->mainUi = menu;
    LoadingUI* loading = LoadingUI::make(scene, &error);
    if (!loading) {
        eng::logProblem(error);
        return;
    }
    loading->mainUi = menu;
    menu->loadingUi = loading;

    // One curve serves both the level list and the garage's camera.
    Curve& curve = scene.createObject("Curve").addComponent<Curve>();
    eng::GameObject* levels = ScreenLayout::make(scene, LEVEL_LAYOUT, &error);
    ChooseLevelDisplay* display = levels ? levels->getComponentInChildren<ChooseLevelDisplay>(true) : nullptr;
    // The list half is reached through the display below, so both must be there before anything is
    // wired.
    if (display && display->chooseLevelList) {
        display->mainUI = menu;
        display->loadingUi = loading;
        display->chooseLevelList->myCurve = &curve;
        menu->chooseLevelDisplay = display;
    } else {
        eng::logProblem(levels ? ScreenLayout::fileOf(LEVEL_LAYOUT) + ": the layout holds no ChooseLevelDisplay" : error);
    }
    if (SettingClickUI* settings = SettingClickUI::make(scene, nullptr, &error)) {
        settings->mainUi = menu;
        settings->myAudio = &audio;
        menu->settingClickUI = settings;
    } else {
        eng::logProblem(error);
    }
    GarageDisplayUI* garage = GarageDisplayUI::make(scene, &error);
    // Ends the build, so the offer and the bonus are not made either; what was wired above stays
    // in use.
    if (!garage) {
        eng::logProblem(error);
        return;
    }
    garage->mainUI = menu;
    garage->loadingUi = loading;
    garage->myAudio = &audio;
    if (RotateCamera* camera = garage->rotateCamera.get()) camera->myCurve = &curve;
    menu->garageDisplayUi = garage;
    if (LimitUI* offer = LimitUI::make(scene, &error)) {
        offer->mainUi = menu;
        menu->limitUi = offer;
    } else {
        eng::logProblem(error);
    }
    if (BoundsUI* bonus = BoundsUI::make(scene, &error)) {
        bonus->mainUi = menu;
        menu->boundsUi = bonus;
    } else {
        eng::logProblem(error);
    }
}
