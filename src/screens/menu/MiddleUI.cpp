/*
 * Builds the transition scene and, once it starts, hands over to the loading screen or loads the
 * target level directly.
 */
#include "screens/menu/MiddleUI.h"

#include "core/ApplicationLevel.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "screens/menu/LoadingUI.h"
#include "ui/SaveNotice.h"

void MiddleUI::start() {
    eng::Resources::releaseUnused();
    if (LoadingUI* screen = loadingUI.get())
        screen->displyLoading(LoadingUI::TRANSITION);
    else
        ApplicationLevel::LoadLevel(ApplicationLevel::toLevel);
}

void MiddleUI::buildScene(eng::Scene& scene) {
    auto& driver = scene.createObject("MiddleUI").addComponent<MiddleUI>();
    scene.createObject("SaveNotice").addComponent<SaveNotice>();
    std::string error;
    // A failed make leaves the reference null, which start() answers by loading without a screen.
    driver.loadingUI = LoadingUI::make(scene, &error);
    if (!driver.loadingUI) eng::logProblem(error);
}
