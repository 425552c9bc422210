/*
 * Builds and tears down the rider for a race. `init` adds the rider component to the holder, loads
 * its model, finds the bones and hands them to the pose. `reset` undoes this and has to come
 * before the next `init`, which adds a new component without looking for an old one. `update`
 * serves two restart keys.
 */
#include "vehicle/CT_Biker.h"

#include "core/Controler.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "screens/menu/LoadingUI.h"
#include "vehicle/BaseBiker.h"
#include "vehicle/CT_BikerAnimation.h"
#include "vehicle/Motor_Biker.h"

namespace {
constexpr int kLoadingRestart = 2;   // the loading screen's restart-inside-the-race mode
}  // namespace

void CT_Biker::init() {
    eng::GameObject* holder = biker.get();
    eng::GameObject* parent = bikerParent.get();
    if (!holder || !parent) {
        eng::logWiring(std::string("the rider controller has no ") + (holder ? "rider parent" : "rider holder"));
        return;
    }
    auto& b = holder->addComponent<BaseBiker>();
    if (!b.loadBiker(*parent, *this)) {
        // A rider whose model failed to load is removed before `myBiker` is set, so none of its
        // bones reach the pose.
        holder->scene().destroyImmediate(b);
        return;
    }
    myBiker = &b;
    b.findTransform();
    b.addMessageToBiker();
    limbsInit();
}

void CT_Biker::limbsInit() {
    Biker* b = myBiker.get();
    Motor_Biker* link = motorBiker.get();
    Controler* h = link ? link->controler.get() : nullptr;
    CT_BikerAnimation* pose = h ? h->ct_bikerAnimation.get() : nullptr;
    if (!b || !pose) return;
    pose->myBiker = b;
    pose->leftFoot = b->leftFoot;
    pose->leftHand = b->leftHand;
    pose->rightFoot = b->rightFoot;
    pose->rightHand = b->rightHand;
    pose->hips = b->root;
    pose->head = b->head;
    pose->bindLimbs();
}

void CT_Biker::reset() {
    if (Biker* b = myBiker.get()) {
        eng::Scene& scene = b->gameObject().scene();
        // The model goes first, because the reference to it lives in the component destroyed next.
        if (eng::GameObject* model = b->biker.get()) scene.destroyImmediate(*model);
        scene.destroyImmediate(*b);
    }
    myBiker = nullptr;
}

void CT_Biker::update() {
    // Debug keys: R resumes from the last snapshot, E starts the level over.
    bool resume = eng::Input::getKey(eng::Key::R);
    bool restart = eng::Input::getKey(eng::Key::E);
    if (!resume && !restart) return;
    Motor_Biker* link = motorBiker.get();
    Controler* h = link ? link->controler.get() : nullptr;
    LoadingUI* loading = h ? h->loadingUI.get() : nullptr;
    if (!loading) return;
    // E counts even with R held: the stored ride data is reset before the loading screen opens.
    if (restart) GamingStorageData::reset();
    GameData::isRestartScene = 1;
    loading->displyLoading(kLoadingRestart);
}
