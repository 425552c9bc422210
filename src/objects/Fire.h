// Marks a burning drum or block (the rider's crash tells fire apart by it).
#pragma once
#include "engine/core/Component.h"

class Controler;
class CT_Motor;

class Fire : public eng::Component {
    RF_COMPONENT(Fire)
public:
    eng::Ref<Controler> controler;
    eng::Ref<CT_Motor> ct_motor;
};
