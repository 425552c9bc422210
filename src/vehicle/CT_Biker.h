// The rider's controller in the race: builds the rider at every race initialisation, hands its
// bones to the pose, and destroys it at reset.
#pragma once
#include <memory>

#include "engine/core/Component.h"

class Biker;
class Motor_Biker;
namespace eng {
class Template;
}

class CT_Biker : public eng::Component {
    RF_COMPONENT(CT_Biker)
public:
    eng::Ref<eng::GameObject> biker;         ///< receives the BaseBiker at every init
    eng::Ref<Biker> myBiker;
    eng::Ref<eng::GameObject> bikerParent;
    eng::Ref<Motor_Biker> motorBiker;
    // The rider model, held across the continues of this race scene (the model cannot change
    // within it), so that the release of unreferenced assets at each init does not make every
    // continue parse it again.
    std::shared_ptr<eng::Template> model;

    void init();
    void reset();
    void limbsInit();
    void update() override;
};
