// The camera, the effects and the sound in a real race: the race scene as the game assembles
// it on a test track, with the chase camera rig, the particle controller and the sound player
// put in as the hub expects them, ridden at full throttle to the goal.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../sim/race/SimRace.h"
#include "audio/Audio.h"
#include "camera/BaseParticle.h"
#include "camera/CT_Particle.h"
#include "camera/FollowMotor.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"

namespace {

struct RaceCamFx : SimRace {
    // The race scene as the game registers it, with the camera, the effects and the sound.
    void startRace(std::shared_ptr<TestTrack> track) {
        RaceScene::registerScenes(track);
        ApplicationLevel::LoadLevel(ApplicationLevel::PLAY_GAME);
        for (int i = 0; i < 3 && !hub(); ++i) frame();
        ASSERT_NE(hub(), nullptr);
    }
};

TEST_F(RaceCamFx, TheCameraAndTheEngineFollowARaceToTheGoal) {
    startRace(TestTrack::flat(120.f));
    runUntilReady();
    Controler& h = *hub();
    FollowMotor& camera = *h.followMotor;
    Audio& audio = *h.myAudio;
    eng::Rigidbody& body = *h.ct_motor->myMotor->motorRigidbody;
    EXPECT_EQ(eng::Camera::main(), camera.gameObject().getComponent<eng::Camera>());
    // Placed ten ahead at the start, it has eased back over the countdown.
    EXPECT_GE(camera.targetLerpZ - body.position().z, 0.f);
    EXPECT_LT(camera.targetLerpZ - body.position().z, 0.05f);

    h.ct_motor->command.acc = true;
    frame();
    EXPECT_EQ(audio.motorState, Audio::MOTOR_STATE::ACC);
    float topPitch = 0.f, widest = 0.f;
    bool smoke = false;
    ASSERT_TRUE(runUntil(
        [&] {
            const glm::vec3 eye = camera.transform().position(), at = body.position();
            EXPECT_NEAR(eye.x - at.x, 14.f, 0.5f);   // from the +x side
            EXPECT_LT(std::abs(eye.z - at.z), 10.f);
            // The motorcycle stays in the middle of the picture.
            const glm::vec3 seen = camera.gameObject().getComponent<eng::Camera>()->worldToViewportPoint(at);
            EXPECT_GT(seen.x, 0.25f);
            EXPECT_LT(seen.x, 0.75f);
            EXPECT_GT(seen.y, 0.2f);
            EXPECT_LT(seen.y, 0.6f);
            EXPECT_GT(seen.z, 10.f);
            topPitch = std::max(topPitch, Audio::source(audio.OBJ_MOTOR_THROTTLE)->pitch());
            widest = std::max(widest, camera.gameObject().getComponent<eng::Camera>()->fieldOfView);
            if (BaseParticle* gas = h.ct_motor->myMotor->motorGasParticle.get()) smoke |= gas->isStart;
            return GameData::isOver;
        },
        40.f));
    EXPECT_EQ(camera.zDamping, 6.f);   // the rider started
    EXPECT_GT(widest, 23.f);           // widened with the lead
    EXPECT_GT(topPitch, audio.pitchMin + 0.1f);
    EXPECT_TRUE(Audio::source(audio.OBJ_MOTOR_THROTTLE)->isPlaying());
    EXPECT_TRUE(smoke);
    // At the goal: the cheer, the swing round.
    EXPECT_TRUE(camera.isRotate);
    EXPECT_EQ(Audio::source(audio.OBJ_UI_TWO)->clip(), audio.cheerUp);
    EXPECT_TRUE(Audio::source(audio.OBJ_UI_TWO)->isPlaying());
    runFor(1.f);
    EXPECT_EQ(Audio::source(audio.OBJ_UI_ONE)->clip(), audio.fireworks);
}

}  // namespace
