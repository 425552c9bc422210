/*
 * Builds the start light on the level's start object and hands it to the countdown. load works on
 * the object passed in, while reset destroys the one held in startTransform.
 */
#include "core/CT_Start.h"

#include "core/CT_GetReady.h"
#include "core/Controler.h"
#include "engine/core/Scene.h"
#include "objects/StartLight.h"

namespace {
eng::GameObject* childNamed(eng::Transform& parent, const char* name) {
    eng::Transform* t = parent.find(name);
    return t ? &t->gameObject() : nullptr;
}
}  // namespace

void CT_Start::load(Controler& hub, eng::GameObject& start) {
    eng::Transform& st = start.transform();
    if (st.childCount() == 0) return;
    // Chosen by position, so the signal must stay the last child of the start object.
    eng::Transform& signal = *st.child(st.childCount() - 1);
    auto& light = signal.gameObject().addComponent<StartLight>();
    light.controler = &hub;
    light.downObj = childNamed(signal, "xia");
    light.upObj = childNamed(signal, "shang");
    // Runs once the hub and both lamps are set.
    light.init();
    if (auto* ready = hub.ct_getReady.get()) ready->startLight = &light;
}

void CT_Start::reset() {
    if (auto* start = startTransform.get()) eng::destroy(*start);
    startTransform.reset();
}
