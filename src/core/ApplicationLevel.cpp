/*
 * While MIDDLE is active the argument is ignored and the remembered toLevel loads; elsewhere the
 * request is stored first.
 */
#include "core/ApplicationLevel.h"

#include "engine/core/Scene.h"

void ApplicationLevel::LoadLevel(int level) {
    eng::SceneManager& scenes = eng::SceneManager::instance();
    if (scenes.activeIndex() == MIDDLE) {
        scenes.loadScene(toLevel);
        return;
    }
    toLevel = level;
    scenes.loadScene(MIDDLE);
}
