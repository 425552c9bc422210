// One input state per frame: touches, the mouse as one finger, keys, controller, accelerometer
// and application focus/pause. A backend (SDL in the game, a script in tests and replays) fills
// it between frames; game code only reads it.
#pragma once
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.f};       ///< pixels from the bottom-left corner
    glm::vec2 deltaPosition{0.f};
    TouchPhase phase = TouchPhase::Began;
};

// Engine key codes; the backend maps its own to these. Escape doubles as the Android Back key.
enum class Key {
    None, Escape, Enter, Space, Backspace, Tab,
    Up, Down, Left, Right,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

enum class PadButton { South, East, West, North, Back, Guide, Start, LeftStick, RightStick,
                       LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight, Count };
enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

struct GamepadState {
    bool connected = false;
    std::array<bool, static_cast<size_t>(PadButton::Count)> held{};
    std::array<bool, static_cast<size_t>(PadButton::Count)> down{};
    std::array<bool, static_cast<size_t>(PadButton::Count)> up{};
    std::array<float, static_cast<size_t>(PadAxis::Count)> axis{};  ///< sticks -1..1 (up negative), triggers 0..1
};

class Input {
public:
    // Reading (game code).
    static int touchCount() { return static_cast<int>(state().touches.size()); }
    static const Touch& touch(int i) { return state().touches.at(static_cast<size_t>(i)); }
    static const std::vector<Touch>& touches() { return state().touches; }
    static bool getKey(Key k) { return state().held[idx(k)]; }
    static bool getKeyDown(Key k) { return state().down[idx(k)]; }
    static bool getKeyUp(Key k) { return state().up[idx(k)]; }
    static glm::vec3 acceleration() { return state().acceleration; }
    static bool hasAccelerometer() { return state().hasAccelerometer; }
    static const GamepadState& gamepad() { return state().pad; }
    static glm::vec2 mousePosition() { return state().mouse; }
    // Application notices raised this frame.
    static bool pausedThisFrame() { return state().pauseEvent; }
    static bool resumedThisFrame() { return state().resumeEvent; }
    static bool focusLostThisFrame() { return state().focusLostEvent; }
    static bool focusGainedThisFrame() { return state().focusGainedEvent; }
    static bool quitRequested() { return state().quit; }

    // Writing (backends). `beginFrame` turns last frame's down/up edges and ended touches over.
    static void beginFrame();
    static void setKey(Key k, bool held);
    // Touch stream; the mouse is finger 0 when the device has no touch screen.
    static void touchBegan(int finger, glm::vec2 pos);
    static void touchMoved(int finger, glm::vec2 pos);
    static void touchEnded(int finger, glm::vec2 pos, bool canceled = false);
    static void setMouse(glm::vec2 pos) { state().mouse = pos; }
    static void setAcceleration(glm::vec3 a, bool present = true);
    static void setPadConnected(bool c);
    static void setPadButton(PadButton b, bool held);
    static void setPadAxis(PadAxis a, float v);
    static void raisePause() { state().pauseEvent = true; }
    static void raiseResume() { state().resumeEvent = true; }
    static void raiseFocusLost() { state().focusLostEvent = true; }
    static void raiseFocusGained() { state().focusGainedEvent = true; }
    static void requestQuit() { state().quit = true; }
    static void resetAll();

private:
    struct State {
        std::vector<Touch> touches;
        std::array<bool, static_cast<size_t>(Key::Count)> held{}, down{}, up{};
        glm::vec3 acceleration{0.f, -1.f, 0.f};
        bool hasAccelerometer = false;
        GamepadState pad;
        glm::vec2 mouse{0.f};
        bool pauseEvent = false, resumeEvent = false, focusLostEvent = false, focusGainedEvent = false;
        bool quit = false;
    };
    static State& state();
    static size_t idx(Key k) { return static_cast<size_t>(k); }
};

}  // namespace eng
