/*
 * Swaps a pipe's visible pieces for a cut-away model and back. addMessage prepares both helpers: a
 * sensor whose ConcretepipeTrigger calls motorIsIn and motorIsOut, and the cut-away itself. isIn
 * remembers which view is shown, so repeated calls from the sensor change nothing.
 */
#include "objects/Concretepipe.h"

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/template/Template.h"
#include "objects/ConcretepipeTrigger.h"
#include "objects/LevelObject.h"

void Concretepipe::addMessage(const eng::GameObject& triggerTemplate) {
    eng::Scene& scene = gameObject().scene();
    eng::Transform& t = transform();
    eng::GameObject& sensor = scene.instantiate(triggerTemplate, t.position(), t.rotation());
    sensor.setName(gameObject().name() + "_trigger");
    sensor.transform().setLocalScale({t.localScale().x * 0.2f, t.localScale().y * 0.2f, t.lossyScale().z * 0.65f});
    sensor.transform().setParent(&t);
    sensor.addComponent<ConcretepipeTrigger>().pipe = this;
    hidePipe = &sensor;
    // The pipe's local scale is copied while the model is the pipe's sibling, where the same
    // numbers mean the same size; only then does it move under the pipe.
    if (eng::GameObject* cut = levelobject::effect(CUT_AWAY, t)) {
        cut->transform().setParent(t.parent());
        cut->transform().setLocalScale(t.localScale());
        cut->transform().setParent(&t);
        hideObj = cut;
    }
}

void Concretepipe::show(bool cutAway) {
    isIn = cutAway;
    // The pipe's own pieces give way to the cut-away.
    for (auto* r : gameObject().getComponentsInChildren<eng::MeshRenderer>(true))
        if (!hideObj || !r->transform().isChildOf(hideObj->transform())) r->setEnabled(!cutAway);
    if (hideObj) hideObj->setActive(cutAway);
}

void Concretepipe::motorIsIn() {
    if (!isIn) show(true);
}

void Concretepipe::motorIsOut() {
    if (isIn) show(false);
}

// Runs without looking at isIn, so the whole pipe is restored from either state.
void Concretepipe::reset() { show(false); }
