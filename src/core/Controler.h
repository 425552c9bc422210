// The race scene's hub. Every race controller, the camera and every in-race screen is wired
// here once when the race scene is put together; components reach each other only through it.
// A reference that reads empty is a collaborator this scene does not carry, and callers skip it.
#pragma once
#include "engine/core/Component.h"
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

    // The scene's hub, or nullptr when the scene has none (not a race scene).
    static Controler* inScene(eng::Scene& scene) {
        for (eng::GameObject* go : scene.objects())
            if (go)
                if (auto* h = go->getComponent<Controler>()) return h;
        return nullptr;
    }
};
