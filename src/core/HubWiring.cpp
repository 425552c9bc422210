/*
 * Hands each listed hub link to Controler::need with its name and the text "the race scene", so
 * that an empty link can be reported by name. The hub comes in as a const reference and is only
 * read. RaceScene::build calls this as its last step, because an earlier call would test links
 * that are still waiting for their assignment.
 */
#include "core/HubWiring.h"

#include "audio/Audio.h"
#include "audio/CT_Audio.h"
#include "camera/CT_Particle.h"
#include "camera/Curve.h"
#include "camera/FollowMotor.h"
#include "core/CT_CheckPoint.h"
#include "core/CT_Coin.h"
#include "core/CT_End.h"
#include "core/CT_Game.h"
#include "core/CT_GetReady.h"
#include "core/CT_Mission.h"
#include "core/CT_Pause.h"
#include "core/CT_Result.h"
#include "core/CT_Start.h"
#include "core/Controler.h"
#include "level/CT_LightMapping.h"
#include "level/CT_Material.h"
#include "level/ConvertColider.h"
#include "screens/menu/LoadingUI.h"
#include "screens/race/DieClickUI.h"
#include "screens/race/GamingClickUI.h"
#include "screens/race/GamingDisplayUI.h"
#include "screens/race/HelpUI.h"
#include "screens/race/PauseClickUI.h"
#include "screens/race/ResultDisplayUI.h"
#include "screens/race/TeachUI.h"
#include "vehicle/CT_Acceleration.h"
#include "vehicle/CT_Biker.h"
#include "vehicle/CT_BikerAnimation.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/CT_MotorCheck.h"

// Every link of the hub whose type exists; a new link (or a screen class that comes to exist)
// belongs here too.
void checkHubWiring(const Controler& hub) {
    constexpr const char* by = "the race scene";
// The member name is written once and used twice, as the pointer and, through #link, as text:
// RF_CHECK(curve) becomes hub.need(hub.curve, "curve", by). A renamed member therefore cannot keep
// its old name in the report.
#define RF_CHECK(link) hub.need(hub.link, #link, by)
    RF_CHECK(curve);
    RF_CHECK(followMotor);
    RF_CHECK(ct_game);
    RF_CHECK(ct_biker);
    RF_CHECK(ct_motor);
    RF_CHECK(ct_motorCheck);
    RF_CHECK(ct_start);
    RF_CHECK(ct_end);
    RF_CHECK(ct_result);
    RF_CHECK(ct_pause);
    RF_CHECK(ct_checkPoint);
    RF_CHECK(ct_coin);
    RF_CHECK(ct_bikerAnimation);
    RF_CHECK(ct_lightMapping);
    RF_CHECK(ct_particle);
    RF_CHECK(ct_mission);
    RF_CHECK(ct_acceleration);
    RF_CHECK(ct_audio);
    RF_CHECK(ct_getReady);
    RF_CHECK(ct_material);
    RF_CHECK(converCollider);
    RF_CHECK(gamingDisplayUI);
    RF_CHECK(gamingClickUI);
    RF_CHECK(resultDisplayUI);
    RF_CHECK(pauseDisplayUI);
    RF_CHECK(dieClickUI);
    RF_CHECK(loadingUI);
    RF_CHECK(teachUI);
    RF_CHECK(helpUI);
    RF_CHECK(myAudio);
#undef RF_CHECK
}
