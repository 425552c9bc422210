// A concrete pipe the rider rides through: while the rider's spine is inside, the pipe's pieces
// give way to its cut-away (the far half) so the rider stays in view.
#pragma once
#include "engine/core/Component.h"

class Concretepipe : public eng::Component {
    RF_COMPONENT(Concretepipe)
public:
    static constexpr const char* CUT_AWAY = "Scene/DecomposeScene/prefabs/daoju/teshu/shuiniguan";

    bool isIn = false;
    eng::Ref<eng::GameObject> hideObj;    ///< the cut-away model
    eng::Ref<eng::GameObject> hidePipe;   ///< the body sensor

    void addMessage(const eng::GameObject& triggerTemplate);
    void motorIsIn();
    void motorIsOut();
    void reset();

private:
    void show(bool cutAway);
};
