#include "objects/LevelObject.h"

#include <iostream>

#include "engine/core/Scene.h"
#include "engine/template/Template.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"

namespace levelobject {

Motor* motor(const Controler* hub) {
    CT_Motor* controls = hub ? hub->ct_motor.get() : nullptr;
    return controls ? controls->myMotor.get() : nullptr;
}

void playSound(const Controler* hub, Audio::STATE_AUDIO_NAME sound) {
    if (Audio* a = hub ? hub->myAudio.get() : nullptr) a->playSound(sound);
}

void stopSound(const Controler* hub, Audio::STATE_AUDIO_NAME sound) {
    if (Audio* a = hub ? hub->myAudio.get() : nullptr) a->stopSound(sound);
}

eng::GameObject* effect(const char* path, eng::Transform& parent, bool active) {
    std::string error;
    auto tpl = eng::TemplateLoader::load(path, &error);
    if (!tpl) {
        std::cerr << "level object: " << error << "\n";
        return nullptr;
    }
    eng::GameObject& copy = parent.gameObject().scene().instantiate(tpl->root(), parent.position(), parent.rotation(), &parent);
    copy.setActive(active);
    return &copy;
}

}  // namespace levelobject
