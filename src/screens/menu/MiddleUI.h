// The driver of the transition scene, through which every scene change passes: it frees the
// assets nothing refers to any more, then shows its loading screen in the transition mode, which
// carries the change on to the scene that was asked for.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LoadingUI;
namespace eng {
class Scene;
}

class MiddleUI : public eng::Component {
    RF_COMPONENT(MiddleUI)
public:
    eng::Ref<LoadingUI> loadingUI;

    void start() override;

    // The transition scene: this driver and its loading screen.
    static void buildScene(eng::Scene& scene);
};
