/*
 * Turns named sound requests into play calls on a fixed set of channels, and shapes the engine
 * loops frame by frame. Waking makes the channels, loads the clips and then copies them into the
 * fields that the rule table points at. A request first passes the sound, music and screen checks,
 * then goes either to the engine's state machine or through its table row. In the race scene each
 * update moves engineRev toward a goal and derives the engine's pitch and idle volume from it.
 * over() and fail() set engineStopRate, which blocks engine requests and fades the loops until
 * reset() clears it.
 */
#include "audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "core/ApplicationLevel.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gui/Screen.h"
#include "engine/physics/Rigidbody.h"
#include "level/AudioUnload.h"
#include "level/TextureUnload.h"
#include "progress/FileData.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"
#include "vehicle/Wheel.h"

namespace {

using Name = Audio::STATE_AUDIO_NAME;

// What a request does while its channel is busy.
enum class Restart {
    StopStart,            ///< stop, then start from the beginning
    Start,                ///< start from the beginning
    IgnoreWhilePlaying,   ///< a running loop continues undisturbed
    IgnoreSameClip,       ///< ignored while the channel holds this clip, playing or not
};

// Compared for exact equality, so -1 can't be used as a real setting in the table.
constexpr float kKeep = -1.f;   ///< volume or pitch left as the channel has it

// One row of the sound table. Channel and clip are pointers to members, so the clip is read from
// the player at the time of the request, after loading has filled the field.
struct Rule {
    Name name;
    Audio::Channel Audio::*channel;
    Audio::Clip Audio::*clip;
    bool loop;
    float volume;
    float pitch;
    Restart restart;
};

// The non-engine sounds. GUI_BACKGROUND's scene check and UI_BACKGROUND (nothing) are handled
// before the table is read.
const Rule kRules[] = {
    {Name::GUI_BACKGROUND, &Audio::OBJ_GUI_BACKGROUND, &Audio::guiBackground, true, 0.7f, kKeep, Restart::StopStart},
    {Name::GUI_BUTTON, &Audio::OBJ_GUI_ONE, &Audio::button, false, 1.f, kKeep, Restart::StopStart},
    {Name::GUI_UPGRADE, &Audio::OBJ_GUI_ONE, &Audio::upgrade, false, 1.f, kKeep, Restart::StopStart},
    {Name::GUI_SWITCH_MOTOR, &Audio::OBJ_GUI_ONE, &Audio::switchMotor, false, 1.f, kKeep, Restart::StopStart},
    {Name::GUI_MOTOR_BOOM_ONE, &Audio::OBJ_GUI_ONE, &Audio::motorBoomOne, false, 0.8f, kKeep, Restart::StopStart},
    {Name::GUI_MOTOR_BOOM_TWO, &Audio::OBJ_GUI_ONE, &Audio::motorBoomTwo, false, 0.8f, kKeep, Restart::StopStart},
    {Name::GUI_MOTOR_BOOM_THREE, &Audio::OBJ_GUI_ONE, &Audio::motorBoomThree, false, 0.8f, kKeep, Restart::StopStart},
    {Name::GUI_MOTOR_BOOM_FOUR, &Audio::OBJ_GUI_ONE, &Audio::motorBoomFour, false, 0.8f, kKeep, Restart::StopStart},
    {Name::GUI_MOTOR_BOOM_FIVE, &Audio::OBJ_GUI_ONE, &Audio::motorBoomFive, false, 0.6f, kKeep, Restart::StopStart},
    {Name::UI_PICKUP, &Audio::OBJ_UI_ONE, &Audio::pickUp, false, 1.f, 1.f, Restart::StopStart},
    {Name::UI_NUMBERADD, &Audio::OBJ_UI_ONE, &Audio::numberAdd, true, 1.f, 1.f, Restart::IgnoreSameClip},
    {Name::UI_COUNT_DOWN_FIRST, &Audio::OBJ_UI_ONE, &Audio::countDownFirst, false, 0.5f, 1.f, Restart::Start},
    {Name::UI_COUNT_DOWN_SECOND, &Audio::OBJ_UI_ONE, &Audio::countDownSecond, false, 1.f, 0.5f, Restart::Start},
    {Name::UI_COUNT_DOWN_OTHER, &Audio::OBJ_UI_ONE, &Audio::countDownSecond, false, 1.f, 1.f, Restart::Start},
    {Name::UI_HAPPY, &Audio::OBJ_UI_TWO, &Audio::happy, false, 0.6f, kKeep, Restart::Start},
    {Name::UI_PERSON_DIE, &Audio::OBJ_UI_TWO, &Audio::personDie, false, 1.f, kKeep, Restart::Start},
    {Name::UI_CHEER_UP, &Audio::OBJ_UI_TWO, &Audio::cheerUp, false, 1.f, kKeep, Restart::Start},
    {Name::UI_FIRE_WORK, &Audio::OBJ_UI_ONE, &Audio::fireworks, false, 0.6f, 1.f, Restart::Start},
    {Name::UI_STAR, &Audio::OBJ_UI_ONE, &Audio::star, false, 1.f, 1.f, Restart::StopStart},
    {Name::UI_LIFT, &Audio::OBJ_UI_MODEL_LIFT, &Audio::lift, true, kKeep, kKeep, Restart::IgnoreWhilePlaying},
    {Name::UI_FAN, &Audio::OBJ_UI_MODEL_FAN, &Audio::fan, true, kKeep, kKeep, Restart::IgnoreWhilePlaying},
    {Name::UI_BOMB, &Audio::OBJ_UI_MODEL_BOMB, &Audio::bomb, false, kKeep, kKeep, Restart::Start},
    {Name::UI_ROLL_MU, &Audio::OBJ_UI_MODEL_ROLL, &Audio::roll_mu, true, kKeep, kKeep, Restart::IgnoreWhilePlaying},
    {Name::UI_ROLL_TIE, &Audio::OBJ_UI_MODEL_ROLL_TIE, &Audio::roll_tie, true, kKeep, kKeep, Restart::IgnoreWhilePlaying},
    {Name::UI_REVOLUTE, &Audio::OBJ_UI_MODEL_REVOLUTE, &Audio::revolute, true, kKeep, kKeep, Restart::IgnoreWhilePlaying},
    {Name::UI_DROP, &Audio::OBJ_UI_MODEL_DROP, &Audio::drop, false, kKeep, kKeep, Restart::Start},
    {Name::UI_CRASH_PLATE, &Audio::OBJ_UI_MODEL_CRASHPLATE, &Audio::crashPlate, false, kKeep, kKeep, Restart::Start},
    {Name::UI_BOUNCE, &Audio::OBJ_UI_MODEL_BOUNCE, &Audio::bounce, false, kKeep, kKeep, Restart::Start},
    {Name::MOTOR_NOTIR, &Audio::OBJ_MOTOR_NOTIR, &Audio::motorNotir, false, kKeep, kKeep, Restart::IgnoreWhilePlaying},
    {Name::MOTOR_DROP, &Audio::OBJ_MOTOR_DROP, &Audio::motorDrop, false, kKeep, kKeep, Restart::IgnoreWhilePlaying},
};

// A linear search that returns the first match, so a second row for the same name would have no
// effect. NULL_, UI_BACKGROUND and the four names from MOTOR_ACC to MOTOR_START have no row and
// give nullptr.
const Rule* ruleFor(Name name) {
    for (const Rule& r : kRules)
        if (r.name == name) return &r;
    return nullptr;
}

// Channel fields in the order their objects are made.
struct ChannelField {
    const char* name;
    Audio::Channel Audio::*field;
    bool engineLoop;   ///< starts silent: the engine shaping raises it
};
// A new channel field needs a row here, or makeChannels gives it no object and requests for it end
// at the null source check.
const ChannelField kChannels[] = {
    {"OBJ_GUI_BACKGROUND", &Audio::OBJ_GUI_BACKGROUND, false},
    {"OBJ_GUI_ONE", &Audio::OBJ_GUI_ONE, false},
    {"OBJ_GUI_TWO", &Audio::OBJ_GUI_TWO, false},
    {"OBJ_UI_BACKGROUND", &Audio::OBJ_UI_BACKGROUND, false},
    {"OBJ_UI_ONE", &Audio::OBJ_UI_ONE, false},
    {"OBJ_UI_TWO", &Audio::OBJ_UI_TWO, false},
    {"OBJ_UI_MODEL_FAN", &Audio::OBJ_UI_MODEL_FAN, false},
    {"OBJ_UI_MODEL_BOMB", &Audio::OBJ_UI_MODEL_BOMB, false},
    {"OBJ_UI_MODEL_ROLL", &Audio::OBJ_UI_MODEL_ROLL, false},
    {"OBJ_UI_MODEL_ROLL_TIE", &Audio::OBJ_UI_MODEL_ROLL_TIE, false},
    {"OBJ_UI_MODEL_LIFT", &Audio::OBJ_UI_MODEL_LIFT, false},
    {"OBJ_UI_MODEL_FIRE", &Audio::OBJ_UI_MODEL_FIRE, false},
    {"OBJ_UI_MODEL_DROP", &Audio::OBJ_UI_MODEL_DROP, false},
    {"OBJ_UI_MODEL_REVOLUTE", &Audio::OBJ_UI_MODEL_REVOLUTE, false},
    {"OBJ_UI_MODEL_CRASHPLATE", &Audio::OBJ_UI_MODEL_CRASHPLATE, false},
    {"OBJ_UI_MODEL_BOUNCE", &Audio::OBJ_UI_MODEL_BOUNCE, false},
    {"OBJ_MOTOR_ACC", &Audio::OBJ_MOTOR_ACC, true},
    {"OBJ_MOTOR_NOT_ACC", &Audio::OBJ_MOTOR_NOT_ACC, true},
    {"OBJ_MOTOR_START", &Audio::OBJ_MOTOR_START, false},
    {"OBJ_MOTOR_THROTTLE", &Audio::OBJ_MOTOR_THROTTLE, true},
    {"OBJ_MOTOR_NOTIR", &Audio::OBJ_MOTOR_NOTIR, false},
    {"OBJ_MOTOR_DROP", &Audio::OBJ_MOTOR_DROP, false},
};

// Puts a clip on a channel; the same clip stays (replacing a clip stops the source).
void hold(eng::AudioSource& s, const Audio::Clip& clip) {
    // Compares shared pointers, so only the very same loaded clip object counts as the same clip.
    if (s.clip() != clip) s.setClip(clip);
}

void stop(const Audio::Channel& channel) {
    if (eng::AudioSource* s = Audio::source(channel)) s->stop();
}

bool playing(const Audio::Channel& channel) {
    eng::AudioSource* s = Audio::source(channel);
    return s && s->isPlaying();
}

// Plays whatever clip the channel still holds, with its loop, volume and pitch as they were left.
// This works after stop(), which doesn't clear the clip.
void restart(const Audio::Channel& channel) {
    if (eng::AudioSource* s = Audio::source(channel)) s->play();
}

// A failed load is logged and gives a null clip, so loading carries on with the next sound.
Audio::Clip loadSceneClip(const char* path) {
    std::string error;
    auto clip = eng::AudioClip::load(path, &error);
    if (!clip) eng::logProblem("sounds: " + error);
    return clip;
}

}  // namespace

// Looks the component up on every call. Callers test for nullptr, so a lost channel object
// silences its sounds and nothing else.
eng::AudioSource* Audio::source(const Channel& channel) {
    eng::GameObject* go = channel.get();
    return go ? go->getComponent<eng::AudioSource>() : nullptr;
}

// Asks the scene this player belongs to, not the active scene.
bool Audio::inScene(int index) const { return gameObject().scene().index() == index; }

// setAudio copies the clips held by AudioUnload, so it has to come after loadClips has requested
// them.
void Audio::awake() {
    makeChannels();
    loadClips();
    setAudio();
}

void Audio::makeChannels() {
    for (const ChannelField& c : kChannels) {
        Channel& field = this->*c.field;
        // A channel that already has its object is kept, so running this again makes no
        // duplicates.
        if (field) continue;
        eng::GameObject& go = gameObject().scene().createObject(c.name, &transform());
        auto& s = go.addComponent<eng::AudioSource>();
        // A channel sounds only on request.
        s.playOnAwake = false;
        // shapeEngine raises the two throttle loops by one unit of volume per second, so from 0
        // OBJ_MOTOR_ACC needs about 0.35 s to reach its maximum of 0.35.
        if (c.engineLoop) s.setVolume(0.f);
        field = &go;
    }
}

void Audio::loadClips() {
    if (inScene(ApplicationLevel::PLAY_GAME)) {
        TextureUnload::loadTexture();
        AudioUnload::loadMainAudio();
        AudioUnload::loadGamingAudio();
        // At 480 px, for example, the nine obstacle clips below stay null.
        if (eng::Screen::width() >= DAOJU_MIN_SCREEN_WIDTH) {   // loadDaoju
            lift = loadSceneClip("Audio/lift");
            fan = loadSceneClip("Audio/fan");
            bomb = loadSceneClip("Audio/bomb");
            roll_mu = loadSceneClip("Audio/roll_mu");
            roll_tie = loadSceneClip("Audio/roll_tie");
            revolute = loadSceneClip("Audio/revolute");
            drop = loadSceneClip("Audio/drop");
            crashPlate = loadSceneClip("Audio/crashPlate");
            bounce = loadSceneClip("Audio/bounce");
        }
    } else {
        AudioUnload::loadMainAudio();
    }
    // These three are loaded in every scene, straight into their fields; setAudio doesn't touch
    // them.
    upgrade = loadSceneClip(UPGRADE_CLIP);
    switchMotor = loadSceneClip(SWITCH_MOTOR_CLIP);
    motorStart = loadSceneClip(MOTOR_START_CLIP);
}

void Audio::setAudio() {
    guiBackground = AudioUnload::mainBackground;
    button = AudioUnload::buttonTwo;
    numberAdd = AudioUnload::numberAdd;
    motorBoomOne = AudioUnload::motorBoomOne;
    motorBoomTwo = AudioUnload::motorBoomTwo;
    motorBoomThree = AudioUnload::motorBoomThree;
    motorBoomFour = AudioUnload::motorBoomFour;
    motorBoomFive = AudioUnload::motorBoomFive;
    // loadClips calls loadGamingAudio only for the race scene, so the race clips are copied only
    // there.
    if (!inScene(ApplicationLevel::PLAY_GAME)) return;
    motorAcc = AudioUnload::motorAcc;
    motorNotAcc = AudioUnload::motorNotAcc;
    motorThrol = AudioUnload::motorThrol;
    motorDrop = AudioUnload::motorDrop;
    motorNotir = AudioUnload::motorNotir;
    personDie = AudioUnload::personDie;
    happy = AudioUnload::personHappy;
    pickUp = AudioUnload::pickUpThing;
    star = AudioUnload::star;
    cheerUp = AudioUnload::cheer;
    countDownFirst = AudioUnload::countdownfirst;
    countDownSecond = AudioUnload::countdownsecond;
    fireworks = AudioUnload::fireworks;
}

// Every check that can refuse a request comes before the first change to a channel, so a refused
// request leaves the running sound as it is.
void Audio::playSound(STATE_AUDIO_NAME name) {
    const bool music = FileData::music != 0;
    if (FileData::sounds == 0) {
        // With sounds off, the background music is the one request that still gets through, and
        // only while music is on.
        if (name != Name::GUI_BACKGROUND || !music) return;
    } else if (name == Name::GUI_BACKGROUND && !music) {
        return;
    }
    const int value = static_cast<int>(name);
    // Relies on the enum order: UI_LIFT (21) to UI_BOUNCE (29) must stay contiguous and hold just
    // the obstacle sounds.
    if (GameData::isSmallScreen && value >= static_cast<int>(Name::UI_LIFT) && value <= static_cast<int>(Name::UI_BOUNCE))
        return;
    // Drops NULL_ (0) and any integer cast to the enum from outside 1 to 35.
    if (value < static_cast<int>(Name::GUI_BACKGROUND) || value > static_cast<int>(Name::MOTOR_DROP)) return;
    // The menu music starts only in the level selection scene, so other scenes can request it
    // without effect.
    if (name == Name::GUI_BACKGROUND && !inScene(ApplicationLevel::CHOOSE_LEVEL)) return;

    // Engine sounds depend on motorState and can use several channels, which a single table row
    // can't express.
    switch (name) {
    case Name::MOTOR_ACC:
    case Name::MOTOR_BRAKE:
    case Name::MOTOR_NOT_ACC:
    case Name::MOTOR_START:
        playMotorSound(name);
        return;
    default:
        break;
    }
    const Rule* rule = ruleFor(name);
    if (!rule) return;   // UI_BACKGROUND: nothing plays for it
    eng::AudioSource* s = source(this->*rule->channel);
    if (!s) return;
    const Clip& clip = this->*rule->clip;
    if (rule->restart == Restart::IgnoreWhilePlaying && s->isPlaying()) return;
    // Applies even if the channel has stopped. stopSound clears the clip for UI_NUMBERADD, which
    // lets the next request start it again. A null clip never matches here.
    if (rule->restart == Restart::IgnoreSameClip && clip && s->clip() == clip) return;
    if (rule->volume != kKeep) s->setVolume(rule->volume);
    hold(*s, clip);
    // Set on every request because channels are shared: the looping UI_NUMBERADD would otherwise
    // leave the next one-shot on OBJ_UI_ONE repeating.
    s->setLoop(rule->loop);
    // UI_COUNT_DOWN_SECOND leaves OBJ_UI_ONE at pitch 0.5, which is why every other row on that
    // channel sets 1 explicitly.
    if (rule->pitch != kKeep) s->setPitch(rule->pitch);
    if (rule->restart == Restart::StopStart) s->stop();
    s->play();
    // Reached only when the sound has really been started. It opens the throttle for shapeEngine
    // but leaves motorState alone.
    if (name == Name::MOTOR_NOTIR) {
        isAcc = true;
        startAccTime = eng::Time::time;
    }
}

// Starts the loops and records the state; the volumes of the running loops are left to
// shapeEngine.
void Audio::playMotorSound(STATE_AUDIO_NAME name) {
    if (engineStopped()) return;   // a crashed or finished motorcycle stays silent until the reset
    const float now = eng::Time::time;
    if (name == Name::MOTOR_ACC) {
        // A repeated request ends here, so the loops aren't started over while the throttle stays
        // open.
        if (motorState == MOTOR_STATE::ACC) return;
        // The two loops are started as a pair; resume() relies on this and restarts both on one
        // flag.
        for (auto [channel, clip] : {std::pair{&OBJ_MOTOR_ACC, &motorAcc}, std::pair{&OBJ_MOTOR_THROTTLE, &motorThrol}}) {
            eng::AudioSource* s = source(*channel);
            if (!s) continue;
            hold(*s, *clip);
            s->setLoop(true);
            s->play();
        }
        // The state advances even if a source was missing, so the revs still follow the throttle.
        motorState = MOTOR_STATE::ACC;
        isAcc = true;
        startAccTime = now;
    } else if (name == Name::MOTOR_START) {
        // Starting the engine leaves isAcc as it is, so it doesn't open or close the throttle.
        if (motorState == MOTOR_STATE::START) return;
        if (eng::AudioSource* s = source(OBJ_MOTOR_START)) {
            s->setVolume(0.6f);
            hold(*s, motorStart);
            s->setLoop(false);
            s->play();
        }
        motorState = MOTOR_STATE::START;
    } else {   // MOTOR_NOT_ACC and MOTOR_BRAKE: the idle loop; the throttle loops fade under it
        // Braking is recorded as NOTACC too, so MOTOR_BRAKE after MOTOR_NOT_ACC, or the reverse,
        // changes nothing.
        if (motorState == MOTOR_STATE::NOTACC) return;
        if (eng::AudioSource* s = source(OBJ_MOTOR_NOT_ACC)) {
            hold(*s, motorNotAcc);
            s->setLoop(true);
            // A running loop carries on: starting it over mid-cycle would click.
            if (!s->isPlaying()) s->play();
        }
        motorState = MOTOR_STATE::NOTACC;
        // From the next frame shapeEngine lowers the throttle loops toward 0.15 and 0.2. They keep
        // running quietly instead of being stopped.
        isAcc = false;
        startNotAccTime = now;
    }
}

void Audio::stopSound(STATE_AUDIO_NAME name) {
    // Dropping the clip also stops the source, and it lets an IgnoreSameClip request start the
    // sound afresh.
    auto stopAndClear = [](const Channel& channel) {
        if (eng::AudioSource* s = source(channel)) s->setClip(nullptr);
    };
    switch (name) {
    case Name::GUI_BACKGROUND: stopAndClear(OBJ_GUI_BACKGROUND); break;
    case Name::UI_NUMBERADD: stopAndClear(OBJ_UI_ONE); break;
    // Stops whatever OBJ_UI_TWO is playing, including UI_HAPPY or UI_PERSON_DIE, which share the
    // channel.
    case Name::UI_CHEER_UP: stop(OBJ_UI_TWO); break;
    case Name::UI_LIFT: stop(OBJ_UI_MODEL_LIFT); break;
    case Name::UI_FAN: stop(OBJ_UI_MODEL_FAN); break;
    case Name::UI_REVOLUTE: stop(OBJ_UI_MODEL_REVOLUTE); break;
    // Either name silences both rolling loops.
    case Name::UI_ROLL_MU:
    case Name::UI_ROLL_TIE:
        stop(OBJ_UI_MODEL_ROLL);
        stop(OBJ_UI_MODEL_ROLL_TIE);
        break;
    case Name::MOTOR_ACC: stop(OBJ_MOTOR_ACC); break;
    case Name::MOTOR_NOT_ACC: stop(OBJ_MOTOR_NOT_ACC); break;
    case Name::MOTOR_START: stop(OBJ_MOTOR_START); break;
    case Name::MOTOR_NOTIR: stop(OBJ_MOTOR_NOTIR); break;
    // Table sounds without a case above don't loop, so they run out by themselves.
    default: break;
    }
}

void Audio::stopAllSound() {
    // The flags must be read before the loop below, since stopping the sources would make all
    // three false.
    isAccEnger = playing(OBJ_MOTOR_THROTTLE);
    isNotAcc = playing(OBJ_MOTOR_NOT_ACC);
    isNotir = playing(OBJ_MOTOR_NOTIR);
    // The GUI channels, OBJ_UI_BACKGROUND and short effects such as OBJ_UI_MODEL_BOMB aren't
    // listed and play on.
    for (const Channel* c : {&OBJ_UI_ONE, &OBJ_UI_TWO, &OBJ_MOTOR_NOTIR, &OBJ_MOTOR_THROTTLE, &OBJ_MOTOR_ACC,
                             &OBJ_MOTOR_NOT_ACC, &OBJ_MOTOR_START, &OBJ_UI_MODEL_REVOLUTE, &OBJ_UI_MODEL_FAN,
                             &OBJ_UI_MODEL_ROLL, &OBJ_UI_MODEL_ROLL_TIE, &OBJ_UI_MODEL_LIFT})
        stop(*c);
}

void Audio::resume() {
    // After a crash or the goal the engine loops stay silent, even if they were still fading when
    // the pause began.
    if (FileData::sounds == 1 && !engineStopped()) {
        if (isNotir) restart(OBJ_MOTOR_NOTIR);
        // The flag was read from the throttle loop alone but stands for the pair.
        if (isAccEnger) {
            restart(OBJ_MOTOR_ACC);
            restart(OBJ_MOTOR_THROTTLE);
        }
        if (isNotAcc) restart(OBJ_MOTOR_NOT_ACC);
    }
    // playSound lets this through only in the level selection scene; the race music is kept going
    // by followRaceMusic.
    if (FileData::music == 1) playSound(Name::GUI_BACKGROUND);
}

// Indices 0 to 3 pick ONE to FOUR; everything else, negative values included, falls back to FIVE.
void Audio::motorBoomChoice(int motorIndex) {
    static constexpr Name revs[] = {Name::GUI_MOTOR_BOOM_ONE, Name::GUI_MOTOR_BOOM_TWO, Name::GUI_MOTOR_BOOM_THREE,
                                    Name::GUI_MOTOR_BOOM_FOUR};
    playSound(motorIndex >= 0 && motorIndex < 4 ? revs[motorIndex] : Name::GUI_MOTOR_BOOM_FIVE);
}

// At engineRev 0.8, a loudness of 0.5 takes off 0.15 and leaves 0.65. Any loudness above 1 counts
// as 1, and the revs never drop below 0. The dip happens even with sounds switched off.
void Audio::motorDropGround(float loudness) {
    // The landing loads the engine: its revs sag and climb back.
    engineRev = std::max(0.f, engineRev - REV_LANDING_DIP * std::clamp(loudness, 0.f, 1.f));
    // Set here because the MOTOR_DROP row keeps the channel's volume. If the last landing is still
    // sounding, playSound doesn't restart it and only its volume changes.
    if (eng::AudioSource* s = source(OBJ_MOTOR_DROP)) s->setVolume(std::min(loudness, 1.f));
    playSound(Name::MOTOR_DROP);
}

// Interpolates between lower and upper, then maps the result to a pitch. With lower 0, upper 1 and
// fraction 0.5, pitchMax is 0.5 * 0.35 + 0.9 = 1.075. oldPitchMax keeps that value for reset().
void Audio::init(float speedFraction, float lower, float upper) {
    pitchMin = 0.8f;
    pitchMax = oldPitchMax = ((upper - lower) * speedFraction + lower) * 0.35000002f + 0.9f;
    raceVolumes();
}

// Replaces the idle maximum of 0.8 from the field's initializer with 0.35. The idle loop then goes
// from 0.35 at engineRev 0 to silence at 0.5 and above.
void Audio::raceVolumes() {
    notAccVolMin = 0.f;
    notAccVolMax = 0.35f;
    accEngerMin = 0.15f;
    accEngerMax = 0.35f;
    accThrolMin = 0.2f;
    accThrolMax = 0.5f;
}

// WAIT makes the next engine request count as new, whatever state the last run ended in. Clearing
// engineStopRate is what lets such requests through again.
void Audio::reset() {
    motorState = MOTOR_STATE::WAIT;
    raceVolumes();
    pitchMax = oldPitchMax;
    isAcc = false;
    engineRev = 0.f;
    engineStopRate = 0.f;
}

// At 0.4 per second, a throttle loop at 0.5 takes 1.25 s to fall silent.
void Audio::over() { stopEngine(STOP_FADE_GOAL); }

// At 2 per second, the same loop is gone in 0.25 s.
void Audio::fail() { stopEngine(STOP_FADE_CRASH); }

// The rate doubles as the stopped flag, so it must be above 0. The two channels stopped here
// aren't among those fadeEngineOut lowers, so they are cut at once.
void Audio::stopEngine(float fadeRate) {
    engineStopRate = fadeRate;
    isAcc = false;
    stop(OBJ_MOTOR_NOTIR);
    stop(OBJ_MOTOR_START);
}

void Audio::fadeEngineOut() {
    const float step = engineStopRate * eng::Time::deltaTime;
    for (const Channel* c : {&OBJ_MOTOR_ACC, &OBJ_MOTOR_THROTTLE, &OBJ_MOTOR_NOT_ACC}) {
        eng::AudioSource* s = source(*c);
        if (!s || !s->isPlaying()) continue;
        // Clamping gives exactly 0 at the end, which the equality test below needs in order to
        // stop the source.
        const float volume = std::max(0.f, s->volume() - step);
        s->setVolume(volume);
        if (volume == 0.f) s->stop();
    }
    // The revs fall along with the volume, so the pitch set in shapeEngine sinks during the fade.
    engineRev = std::max(0.f, engineRev - REV_FALL * eng::Time::deltaTime);
}

void Audio::update() {
    if (!inScene(ApplicationLevel::PLAY_GAME)) return;
    shapeEngine();
    followRaceMusic();
}

// Checked every frame, so that the settings' music switch (open over a paused race) and the
// next level inside the race scene take effect without anyone telling the player.
void Audio::followRaceMusic() {
    eng::AudioSource* s = source(OBJ_UI_BACKGROUND);
    if (!s) return;
    if (FileData::music == 0) {
        // The clip and raceMusicMap are kept, so switching music back on needs no reload.
        if (s->isPlaying()) s->stop();
        return;
    }
    // Out-of-range maps use the nearest theme: -1 gives the first, 7 the last.
    const int map = std::clamp(GameData::bigMapIndex, 0, static_cast<int>(std::size(RACE_MUSIC_CLIPS)) - 1);
    // raceMusicMap starts at -1, which a clamped index never equals, so the first pass loads a
    // clip.
    if (map != raceMusicMap) {
        // Recorded before loading, so a clip that fails to load isn't tried again every frame.
        raceMusicMap = map;
        raceMusic = loadSceneClip(RACE_MUSIC_CLIPS[map]);
        s->setClip(raceMusic);
        s->setLoop(true);
        s->setVolume(RACE_MUSIC_VOLUME);
    }
    if (raceMusic && !s->isPlaying()) s->play();
}

// With an open throttle and both shares at 1 the target is 0.2 + 0.5 + 0.3 = 1; at a standstill it
// is 0.2. Closing the throttle at full speed gives 0.7 * 0.8 = 0.56. The closed case is tested
// first, so a free wheel matters only under throttle.
float Audio::revTarget(float speedShare, float wheelShare, bool wheelFree) const {
    const float load = REV_SPEED_SHARE * speedShare + REV_WHEEL_SHARE * wheelShare;
    if (!isAcc) return REV_CLOSED_SHARE * load;
    if (wheelFree) return REV_FREE_SPIN;
    return REV_THROTTLE_FLOOR + load;
}

void Audio::shapeEngine() {
    eng::AudioSource* acc = source(OBJ_MOTOR_ACC);
    eng::AudioSource* throttle = source(OBJ_MOTOR_THROTTLE);
    eng::AudioSource* idle = source(OBJ_MOTOR_NOT_ACC);
    // All three loops are needed; if one is missing, neither revs nor volumes change.
    if (!acc || !throttle || !idle) return;
    const float dt = eng::Time::deltaTime;
    if (engineStopped()) {
        fadeEngineOut();
    } else {
        Controler* hub = controler.get();
        // Each link of the chain may be empty, and a gap anywhere leaves motor null.
        CT_Motor* controls = hub ? hub->ct_motor.get() : nullptr;
        Motor* motor = controls ? controls->myMotor.get() : nullptr;
        eng::Rigidbody* body = motor ? motor->motorRigidbody.get() : nullptr;
        // Without a motorcycle (between races) the engine idles as at rest.
        const float top = motor ? motor->maxVelocity : 0.f;
        float speed = 0.f;
        if (body) {
            glm::vec3 v = body->velocity();
            // The sum of two axis speeds, not the vector's length: y 3 and z 4 give 7. Movement
            // along x is left out.
            speed = std::abs(v.y) + std::abs(v.z);
        }
        // With a top speed of 20, a speed of 13 gives (0.65 - 0.3) / 0.7 = 0.5, and 6 or less
        // gives 0. A top speed of 0 would divide by zero, so it yields 0.
        const float speedShare =
            top > 0.f ? std::clamp((speed / top - REV_SPEED_FLOOR) / (1.f - REV_SPEED_FLOOR), 0.f, 1.f) : 0.f;
        float wheelShare = speedShare;   // a motorcycle without a driven wheel revs with its speed
        bool wheelFree = false;
        if (eng::Rigidbody* wheel = motor ? motor->backWheelRigidbody.get() : nullptr; wheel && motor->maxAngularVelocity > 0.f) {
            // The absolute value makes spinning backward rev the engine just as much.
            wheelShare = std::min(std::abs(wheel->angularVelocity().x) / motor->maxAngularVelocity, 1.f);
            wheelFree = motor->backWheel && !motor->backWheel->isContact;
        }
        const float goal = motor ? revTarget(speedShare, wheelShare, wheelFree) : 0.f;
        // Moves toward the goal by at most one step without overshooting. At dt 0.02 the revs rise
        // by up to 0.05 and fall by up to 0.032.
        engineRev = goal > engineRev ? std::min(goal, engineRev + REV_RISE * dt) : std::max(goal, engineRev - REV_FALL * dt);

        // The idle loop carries the engine at low revs and fades out as they rise.
        idle->setVolume(notAccVolMax - std::min(engineRev * 2.f, 1.f) * (notAccVolMax - notAccVolMin));
        if (isAcc) {
            if (acc->volume() < accEngerMax) acc->setVolume(acc->volume() + dt);
            if (throttle->volume() < accThrolMax) throttle->setVolume(throttle->volume() + dt);
            startAccTime = eng::Time::time;
        } else {
            // Falls at half the rate of the rise. A loop already below its minimum is left there,
            // so one that starts at 0 stays silent until the throttle opens.
            if (acc->volume() > accEngerMin) acc->setVolume(acc->volume() - dt * 0.5f);
            if (throttle->volume() > accThrolMin) throttle->setVolume(throttle->volume() - dt * 0.5f);
            startNotAccTime = eng::Time::time;
        }
    }
    // With a range of 0.8 to 1.075, revs of 0.5 give 0.9375. Free-spin revs of 1.15 go past
    // pitchMax, to about 1.116.
    const float pitch = pitchMin + engineRev * (pitchMax - pitchMin);
    // Runs 0.2 below the throttle loop but not under 0.8: a pitch of 0.9 gives 0.8, not 0.7.
    acc->setPitch(std::max(pitch - 0.2f, 0.8f));
    throttle->setPitch(pitch);
}
