// The race scene's hub. Every race controller, the camera and every in-race screen is wired
// here once when the race scene is put together; components reach each other only through it.
// A reference that reads empty is a collaborator this scene does not carry, and callers skip it;
// a caller that cannot do its work without one asks for it with RF_NEED, which reports the link
// once as a wiring mistake when it is empty while the scene carries the collaborator.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

class Curve;
class FollowMotor;
class CT_Game;
class CT_Biker;
class CT_Motor;
class CT_MotorCheck;
class CT_Start;
class CT_End;
class CT_Result;
class CT_Pause;
class CT_CheckPoint;
class CT_Coin;
class CT_BikerAnimation;
class CT_LightMapping;
class CT_Particle;
class CT_Mission;
class CT_Acceleration;
class CT_Audio;
class CT_GetReady;
class CT_Material;
class ConvertColider;
class GamingDisplayUI;
class GamingClickUI;
class ResultDisplayUI;
class ResultClickUI;
class PauseClickUI;
class DieClickUI;
class SettingClickUI;
class LoadingUI;
class TeachUI;
class HelpUI;
class Audio;

class Controler : public eng::Component {
    RF_COMPONENT(Controler)
public:
    eng::Ref<Curve> curve;
    eng::Ref<FollowMotor> followMotor;
    eng::Ref<CT_Game> ct_game;
    eng::Ref<CT_Biker> ct_biker;
    eng::Ref<CT_Motor> ct_motor;
    eng::Ref<CT_MotorCheck> ct_motorCheck;
    eng::Ref<CT_Start> ct_start;
    eng::Ref<CT_End> ct_end;
    eng::Ref<CT_Result> ct_result;
    eng::Ref<CT_Pause> ct_pause;
    eng::Ref<CT_CheckPoint> ct_checkPoint;
    eng::Ref<CT_Coin> ct_coin;
    eng::Ref<CT_BikerAnimation> ct_bikerAnimation;
    eng::Ref<CT_LightMapping> ct_lightMapping;
    eng::Ref<CT_Particle> ct_particle;
    eng::Ref<CT_Mission> ct_mission;
    eng::Ref<CT_Acceleration> ct_acceleration;
    eng::Ref<CT_Audio> ct_audio;
    eng::Ref<CT_GetReady> ct_getReady;
    eng::Ref<CT_Material> ct_material;
    eng::Ref<ConvertColider> converCollider;
    eng::Ref<GamingDisplayUI> gamingDisplayUI;
    eng::Ref<GamingClickUI> gamingClickUI;
    eng::Ref<ResultDisplayUI> resultDisplayUI;
    eng::Ref<ResultClickUI> resultClickUI;
    eng::Ref<PauseClickUI> pauseDisplayUI;
    eng::Ref<DieClickUI> dieClickUI;
    eng::Ref<SettingClickUI> settingClickUI;
    eng::Ref<LoadingUI> loadingUI;
    eng::Ref<TeachUI> teachUI;
    eng::Ref<HelpUI> helpUI;
    eng::Ref<Audio> myAudio;

    // The link `name` that `caller` cannot work without. Empty while the scene carries such a
    // component, it is a wiring mistake, reported once; a scene without one (a test scene, a
    // screen not built yet) simply has no such collaborator.
    template <class T>
    T* need(const eng::Ref<T>& link, std::string_view name, std::string_view caller) const {
        if (T* t = link.get()) return t;
        if (T* carried = hasGameObject() ? firstInScene<T>(gameObject().scene()) : nullptr)
            eng::logWiring(std::string(caller) + " needs the race hub's " + std::string(name) +
                           ", which is empty although the scene has a " + carried->typeName());
        return nullptr;
    }
    // A component's own link to the hub; empty in a scene that has a hub, it is reported once.
    static Controler* need(const eng::Ref<Controler>& hub, const eng::Component& caller) {
        if (Controler* h = hub.get()) return h;
        if (caller.hasGameObject() && firstInScene<Controler>(caller.gameObject().scene()))
            eng::logWiring(std::string(caller.typeName()) + " has no link to the race hub (its controler is empty)");
        return nullptr;
    }

    template <class T>
    static T* firstInScene(eng::Scene& scene) {
        for (eng::GameObject* go : scene.objects())
            if (go)
                if (auto* t = go->getComponent<T>()) return t;
        return nullptr;
    }

    // The scene's hub, or nullptr when the scene has none (not a race scene).
    static Controler* inScene(eng::Scene& scene) { return firstInScene<Controler>(scene); }
};

// Inside a component: RF_NEED(hub, ct_motor) is the hub's ct_motor, reported when empty;
// RF_NEED_HUB(controler) is the component's hub, reported when it has none.
#define RF_NEED(hub, link) (hub).need((hub).link, #link, typeName())
#define RF_NEED_HUB(ref) Controler::need((ref), *this)
