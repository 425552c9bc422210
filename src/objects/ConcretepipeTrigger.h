// The sensor inside a concrete pipe: tells the pipe when the rider's spine is in it.
#pragma once
#include <string>

#include "engine/core/Component.h"

class Concretepipe;

class ConcretepipeTrigger : public eng::Component {
    RF_COMPONENT(ConcretepipeTrigger)
public:
    eng::Ref<Concretepipe> pipe;
    std::string s;

    void onTriggerStay(eng::Component& other) override;
    void onTriggerExit(eng::Component& other) override;

private:
    static bool isSpine(const eng::Component& other);
};
