// The game's one sound player: one per scene (the race scene's is Controler.myAudio). Plays the
// named sounds on a fixed set of channels (one AudioSource each, made as children when the
// player wakes) under the player's sound and music switches, stops and resumes them around a
// pause, and in the race scene shapes the motorcycle's engine loops every frame from the
// throttle, the back wheel's spin and the motorcycle's speed; a crash or the goal stops them.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class Controler;
namespace eng {
class AudioSource;
}

class Audio : public eng::Component {
    RF_COMPONENT(Audio)
public:
    enum class STATE_AUDIO_NAME : int32_t {
        NULL_ = 0,   // "NULL" is taken by the preprocessor
        GUI_BACKGROUND = 1,
        GUI_BUTTON = 2,
        GUI_UPGRADE = 3,
        GUI_SWITCH_MOTOR = 4,
        GUI_MOTOR_BOOM_ONE = 5,
        GUI_MOTOR_BOOM_TWO = 6,
        GUI_MOTOR_BOOM_THREE = 7,
        GUI_MOTOR_BOOM_FOUR = 8,
        GUI_MOTOR_BOOM_FIVE = 9,
        UI_BACKGROUND = 10,
        UI_PICKUP = 11,
        UI_NUMBERADD = 12,
        UI_COUNT_DOWN_FIRST = 13,
        UI_COUNT_DOWN_SECOND = 14,
        UI_COUNT_DOWN_OTHER = 15,
        UI_HAPPY = 16,
        UI_PERSON_DIE = 17,
        UI_CHEER_UP = 18,
        UI_FIRE_WORK = 19,
        UI_STAR = 20,
        UI_LIFT = 21,
        UI_FAN = 22,
        UI_BOMB = 23,
        UI_ROLL_MU = 24,
        UI_ROLL_TIE = 25,
        UI_REVOLUTE = 26,
        UI_DROP = 27,
        UI_CRASH_PLATE = 28,
        UI_BOUNCE = 29,
        MOTOR_ACC = 30,
        MOTOR_BRAKE = 31,
        MOTOR_NOT_ACC = 32,
        MOTOR_START = 33,
        MOTOR_NOTIR = 34,
        MOTOR_DROP = 35,
    };
    enum class MOTOR_STATE : int32_t { WAIT = 0, ACC = 1, NOTACC = 2, BRAKE = 3, START = 4 };

    using Clip = std::shared_ptr<const eng::AudioClip>;
    using Channel = eng::Ref<eng::GameObject>;

    // Clips the scene supplies rather than the asset holders.
    static constexpr const char* UPGRADE_CLIP = "Audio/upgrade";
    static constexpr const char* SWITCH_MOTOR_CLIP = "Audio/switchMotor";
    static constexpr const char* MOTOR_START_CLIP = "Audio/motorStart";
    static constexpr int DAOJU_MIN_SCREEN_WIDTH = 500;   ///< px; narrower screens load no obstacle sounds
    // The race's music, one loop per big map's theme (port, gorge, desert, snow mountain), on
    // OBJ_UI_BACKGROUND under the music switch, kept well under the engine.
    static constexpr const char* RACE_MUSIC_CLIPS[] = {"Audio/raceMusicPort", "Audio/raceMusicGorge",
                                                       "Audio/raceMusicDesert", "Audio/raceMusicSnow"};
    static constexpr float RACE_MUSIC_VOLUME = 0.3f;

    eng::Ref<Controler> controler;   ///< race scene only: the motorcycle the engine sound follows

    // The channels, made as children named after the field when the player wakes. OBJ_GUI_TWO,
    // OBJ_UI_BACKGROUND and OBJ_UI_MODEL_FIRE exist for the scene content but nothing plays on them.
    Channel OBJ_GUI_BACKGROUND, OBJ_GUI_ONE, OBJ_GUI_TWO, OBJ_UI_BACKGROUND, OBJ_UI_ONE, OBJ_UI_TWO, OBJ_UI_MODEL_FAN,
        OBJ_UI_MODEL_BOMB, OBJ_UI_MODEL_ROLL, OBJ_UI_MODEL_ROLL_TIE, OBJ_UI_MODEL_LIFT, OBJ_UI_MODEL_FIRE,
        OBJ_UI_MODEL_DROP, OBJ_UI_MODEL_REVOLUTE, OBJ_UI_MODEL_CRASHPLATE, OBJ_UI_MODEL_BOUNCE, OBJ_MOTOR_ACC,
        OBJ_MOTOR_NOT_ACC, OBJ_MOTOR_START, OBJ_MOTOR_THROTTLE, OBJ_MOTOR_NOTIR, OBJ_MOTOR_DROP;

    Clip guiBackground, button, upgrade, switchMotor, motorBoomOne, motorBoomTwo, motorBoomThree, motorBoomFour,
        motorBoomFive;
    Clip pickUp, numberAdd, countDownFirst, countDownSecond, happy, personDie, cheerUp, fireworks, star;
    Clip lift, fan, bomb, roll_mu, roll_tie, revolute, drop, crashPlate, bounce;
    Clip motorAcc, motorThrol, motorNotAcc, motorStart, motorNotir, motorDrop;
    Clip raceMusic;
    int raceMusicMap = -1;   ///< the big map whose loop raceMusic is

    MOTOR_STATE motorState = MOTOR_STATE::WAIT;
    int startCount = 0;         ///< engine-start loop counter, reset when the throttle opens
    bool isAcc = false;         ///< throttle open: the throttle loops rise
    float startAccTime = 0.f, startNotAccTime = 0.f;   ///< game time of the last rising / falling frame
    float pitchMin = 0.8f;
    float pitchMax = 0.9f;      ///< engine pitch at top speed
    float oldPitchMax = 0.9f;   ///< the normal pitchMax while nitro raises it
    float notAccVolMin = 0.f, notAccVolMax = 0.8f;   ///< idle loop volume at speed and at rest
    float accEngerMin = 0.15f, accEngerMax = 0.35f;  ///< OBJ_MOTOR_ACC volume range
    float accThrolMin = 0.2f, accThrolMax = 0.5f;    ///< OBJ_MOTOR_THROTTLE volume range
    bool isAccEnger = false, isNotAcc = false, isNotir = false;   ///< loops stopAllSound stopped

    // The engine's revs, 0 (idle) to 1 (top speed under throttle), a little more while the back
    // wheel spins free in the air; the pitch spans pitchMin..pitchMax over them.
    float engineRev = 0.f;
    float engineStopRate = 0.f;   ///< volume per second the engine loops fade at; 0 while it runs
    static constexpr float REV_RISE = 2.5f;             ///< revs per second, throttle opening
    static constexpr float REV_FALL = 1.6f;             ///< revs per second, throttle closing
    static constexpr float REV_THROTTLE_FLOOR = 0.2f;   ///< an open throttle at a standstill
    static constexpr float REV_SPEED_SHARE = 0.5f;      ///< of the revs, from the motorcycle's speed ...
    static constexpr float REV_WHEEL_SHARE = 0.3f;      ///< ... and from the back wheel's spin
    static constexpr float REV_SPEED_FLOOR = 0.3f;      ///< share of the top speed below which speed adds nothing
    static constexpr float REV_FREE_SPIN = 1.15f;       ///< throttle open, back wheel off the ground
    static constexpr float REV_CLOSED_SHARE = 0.7f;     ///< throttle closed: engine braking holds this much
    static constexpr float REV_LANDING_DIP = 0.3f;      ///< revs lost on the hardest landing
    static constexpr float STOP_FADE_CRASH = 2.f;       ///< volume per second: the engine dies at once
    static constexpr float STOP_FADE_GOAL = 0.4f;       ///< and winds down over about a second
    bool engineStopped() const { return engineStopRate > 0.f; }

    void playSound(STATE_AUDIO_NAME name);
    void stopSound(STATE_AUDIO_NAME name);
    void stopAllSound();
    void resume();
    void motorBoomChoice(int motorIndex);
    void motorDropGround(float loudness);

    // Engine-sound settings: at motorcycle assembly (speed-upgrade fraction and the speed pair
    // of the strength-range table), at a restart; at the goal and at a crash the engine loops
    // and the nitro fade out and stop until the next reset.
    void init(float speedFraction, float lower, float upper);
    void reset();
    void over();
    void fail();

    // The channel's source (nullptr when the channel object is gone).
    static eng::AudioSource* source(const Channel& channel);

    void awake() override;
    void update() override;

private:
    void makeChannels();
    void loadClips();
    void setAudio();
    void playMotorSound(STATE_AUDIO_NAME name);
    void shapeEngine();
    void followRaceMusic();
    float revTarget(float speedShare, float wheelShare, bool wheelFree) const;
    void stopEngine(float fadeRate);
    void fadeEngineOut();
    void raceVolumes();   ///< the engine loops' volume ranges of a race
    bool inScene(int index) const;
};
