/*
 * Translates SDL events into calls on the static Input interface for keys, touches, mouse,
 * controllers and acceleration. handle() takes one event at a time; small lookups turn SDL codes
 * into engine values, and codes without a counterpart are dropped. Positions are passed on in
 * drawable pixels with y counted from the bottom. Between events the object remembers which slot
 * each finger holds, which controllers are open and which one is active, since buttons and axes
 * are taken from the active one alone.
 */
#include "engine/render/SdlInput.h"

#include "engine/input/Input.h"

namespace eng {

namespace {

// The three ranges need the engine's keys to be consecutive in the same order: C is A + 2. SDL
// puts 0 after 9, so it is matched on its own below.
Key keyFor(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return static_cast<Key>(static_cast<int>(Key::Num1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return Key::Escape;   // the Android Back key
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        default: return Key::None;
    }
}

// Returns false and leaves `out` untouched for a button outside the table, so callers must test
// the result before reading it.
bool padButtonFor(Uint8 b, PadButton& out) {
    static const std::pair<SDL_GameControllerButton, PadButton> map[] = {
        {SDL_CONTROLLER_BUTTON_A, PadButton::South},
        {SDL_CONTROLLER_BUTTON_B, PadButton::East},
        {SDL_CONTROLLER_BUTTON_X, PadButton::West},
        {SDL_CONTROLLER_BUTTON_Y, PadButton::North},
        {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
        {SDL_CONTROLLER_BUTTON_GUIDE, PadButton::Guide},
        {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStick},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStick},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
    };
    for (auto& [sdl, pad] : map)
        if (sdl == b) {
            out = pad;
            return true;
        }
    return false;
}

bool padAxisFor(Uint8 a, PadAxis& out) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: out = PadAxis::LeftX; return true;
        case SDL_CONTROLLER_AXIS_LEFTY: out = PadAxis::LeftY; return true;
        case SDL_CONTROLLER_AXIS_RIGHTX: out = PadAxis::RightX; return true;
        case SDL_CONTROLLER_AXIS_RIGHTY: out = PadAxis::RightY; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = PadAxis::TriggerLeft; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = PadAxis::TriggerRight; return true;
        default: return false;
    }
}

}  // namespace

SdlInput::SdlInput() {
    // Keeps the first accelerometer that opens; one that fails to open gives null and the search
    // goes on. With none, accel_ stays null and controller sensors are used instead.
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL && (accel_ = SDL_SensorOpen(i))) break;
}

SdlInput::~SdlInput() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (accel_) SDL_SensorClose(accel_);
}

// Gives the finger's slot, or -1 for an unknown finger when none may be allocated.
int SdlInput::fingerSlot(SDL_FingerID id, bool allocate) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // The lowest free number, as phones number their fingers.
    auto used = [&](int slot) {
        for (auto& [finger, s] : fingers_)
            if (s == slot) return true;
        return false;
    };
    int slot = 0;
    while (used(slot)) ++slot;
    // With fingers in slots 0, 1 and 2, lifting the second frees slot 1, and the next finger down
    // gets 1 while the others keep theirs.
    fingers_[id] = slot;
    return slot;
}

// Expects three values in m/s². A device lying flat on its back reads about (0, 0, 9.81), which is
// passed on as (0, 0, -1).
void SdlInput::setAccel(const float* v, bool remapToScreen) {
    glm::vec3 a(v[0], v[1], v[2]);
    if (remapToScreen) {
        // The sensor keeps the device's portrait axes; the game reads the screen's.
        switch (SDL_GetDisplayOrientation(0)) {
            // In this orientation a reading of (9.81, 0, 0) along the device's x axis becomes (0,
            // 9.81, 0), upwards on the screen.
            case SDL_ORIENTATION_LANDSCAPE: a = {-v[1], v[0], v[2]}; break;
            case SDL_ORIENTATION_LANDSCAPE_FLIPPED: a = {v[1], -v[0], v[2]}; break;
            case SDL_ORIENTATION_PORTRAIT_FLIPPED: a = {-v[0], -v[1], v[2]}; break;
            default: break;
        }
    }
    // SDL reports the push against gravity in m/s²; the game wants gravity's pull in g.
    Input::setAcceleration(-a / SDL_STANDARD_GRAVITY, true);
}

// Keeps the active controller while it is still open, so plugging in a second one changes nothing.
// Otherwise the first entry of pads_ takes over, or -1 if there is none.
void SdlInput::choosePad() {
    if (pads_.count(activePad_)) return;
    activePad_ = pads_.empty() ? -1 : pads_.begin()->first;
    // Reported as disconnected even when another controller takes over, so that a swap is seen as
    // a disconnection followed by a connection.
    Input::setPadConnected(false);
    if (activePad_ >= 0) Input::setPadConnected(true);
}

void SdlInput::handle(const SDL_Event& e, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    const glm::vec2 px(drawableSize);
    // Mouse events come in window units, which differ from pixels on high-density screens. An
    // 800x600 window with a 1600x1200 drawable has scale 2, so mouse (100, 50) becomes (200, 1100)
    // once y is flipped. The lower bound of 1 avoids dividing by zero.
    const glm::vec2 toPixels = glm::vec2(drawableSize) / glm::max(glm::vec2(windowSize), glm::vec2(1.f));
    auto mousePos = [&](int x, int y) { return glm::vec2(x * toPixels.x, px.y - y * toPixels.y); };
    // Without a touch device the left mouse button plays finger 0; with one, the mouse only moves
    // the pointer and cannot collide with a real finger's slot.
    const bool mouseIsFinger = SDL_GetNumTouchDevices() == 0;
    switch (e.type) {
        case SDL_QUIT: Input::requestQuit(); break;
        case SDL_APP_WILLENTERBACKGROUND: Input::raisePause(); break;
        case SDL_APP_DIDENTERFOREGROUND: Input::raiseResume(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: Input::raiseFocusLost(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: Input::raiseFocusGained(); break;
                case SDL_WINDOWEVENT_MINIMIZED: Input::raisePause(); break;
                case SDL_WINDOWEVENT_RESTORED: Input::raiseResume(); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so a held key reports one press and one release.
            if (!e.key.repeat)
                if (Key k = keyFor(e.key.keysym.scancode); k != Key::None) Input::setKey(k, e.type == SDL_KEYDOWN);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions from the top-left: y = 0.25 on a drawable
            // 1200 pixels high becomes 900 from the bottom.
            glm::vec2 p(e.tfinger.x * px.x, (1.f - e.tfinger.y) * px.y);
            // Only a finger going down may claim a slot; motion or release of a finger not seen
            // going down is ignored.
            int slot = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) break;
            if (e.type == SDL_FINGERDOWN) {
                Input::touchBegan(slot, p);
            } else if (e.type == SDL_FINGERMOTION) {
                Input::touchMoved(slot, p);
            } else {
                Input::touchEnded(slot, p);
                // The slot is freed only after the end of the touch has been reported under it.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;   // already seen as a finger
            Input::setMouse(mousePos(e.motion.x, e.motion.y));
            if (mouseIsFinger && mouseDown_) Input::touchMoved(0, mousePos(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Input::setMouse(mousePos(e.button.x, e.button.y));
            if (!mouseIsFinger) break;
            // Remembered so that later motion counts as a drag only while the button is held.
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            if (mouseDown_)
                Input::touchBegan(0, mousePos(e.button.x, e.button.y));
            else
                Input::touchEnded(0, mousePos(e.button.x, e.button.y));
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, but in the removal event it is an instance id. The
            // map is therefore keyed by the instance id, which also identifies button and axis
            // events.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                pads_[id] = pad;
                // SDL sends no controller sensor events until the sensor is switched on.
                if (SDL_GameControllerHasSensor(pad, SDL_SENSOR_ACCEL))
                    SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_ACCEL, SDL_TRUE);
                choosePad();
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                choosePad();
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadButton b;
            if (e.cbutton.which == activePad_ && padButtonFor(e.cbutton.button, b))
                Input::setPadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            PadAxis a;
            // Axis values are 16-bit: 16384 becomes about 0.5 and a full push of 32767 becomes 1.
            if (e.caxis.which == activePad_ && padAxisFor(e.caxis.axis, a))
                Input::setPadAxis(a, static_cast<float>(e.caxis.value) / 32767.f);
            break;
        }
        case SDL_CONTROLLERSENSORUPDATE:
            // Used only when the device has no accelerometer of its own. The axes are not
            // remapped, since a controller does not turn with the screen.
            if (e.csensor.sensor == SDL_SENSOR_ACCEL && !accel_) setAccel(e.csensor.data, false);
            break;
        case SDL_SENSORUPDATE:
            if (accel_ && e.sensor.which == SDL_SensorGetInstanceID(accel_)) setAccel(e.sensor.data, true);
            break;
        default: break;
    }
}

}  // namespace eng
