/*
 * Keeps the single input state that backends write and game code reads. Each frame starts with
 * beginFrame, which clears the one-frame edges and notices; the setters then record changes
 * against the held state, and readers see the result until the next beginFrame. Calling it after
 * the frame's events would wipe them unread.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace eng {

Input::State& Input::state() {
    static State s;
    return s;
}

void Input::beginFrame() {
    State& s = state();
    s.down.fill(false);
    s.up.fill(false);
    s.pad.down.fill(false);
    s.pad.up.fill(false);
    // Finished touches stay readable for the frame they ended in and are dropped here.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.f);
    }
    s.pauseEvent = s.resumeEvent = s.focusLostEvent = s.focusGainedEvent = false;
}

void Input::setKey(Key k, bool held) {
    State& s = state();
    size_t i = idx(k);
    // Edges need a change of state, so a repeated press while held raises no second down. A press
    // and release within one frame leaves both down and up set.
    if (held && !s.held[i]) s.down[i] = true;
    if (!held && s.held[i]) s.up[i] = true;
    s.held[i] = held;
}

void Input::touchBegan(int finger, glm::vec2 pos) {
    State& s = state();
    std::erase_if(s.touches, [&](const Touch& t) { return t.fingerId == finger; });
    s.touches.push_back(Touch{finger, pos, glm::vec2(0.f), TouchPhase::Began});
}

void Input::touchMoved(int finger, glm::vec2 pos) {
    for (Touch& t : state().touches) {
        if (t.fingerId != finger) continue;
        // Moves within a frame add up: x going 10, 14, 20 gives a delta of 10. Began is kept so
        // the start is not hidden.
        t.deltaPosition += pos - t.position;
        t.position = pos;
        if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
        return;
    }
}

void Input::touchEnded(int finger, glm::vec2 pos, bool canceled) {
    for (Touch& t : state().touches) {
        if (t.fingerId != finger) continue;
        t.deltaPosition += pos - t.position;
        t.position = pos;
        t.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        return;
    }
}

void Input::setAcceleration(glm::vec3 a, bool present) {
    state().acceleration = a;
    state().hasAccelerometer = present;
}

void Input::setPadConnected(bool c) {
    GamepadState& p = state().pad;
    if (!c) {
        bool wasConnected = p.connected;
        // Clears held buttons and axes without raising up edges.
        p = GamepadState{};
        // A controller pulled mid-race pauses, as a lost focus would.
        if (wasConnected) state().focusLostEvent = true;
    }
    p.connected = c;
}

void Input::setPadButton(PadButton b, bool held) {
    GamepadState& p = state().pad;
    size_t i = static_cast<size_t>(b);
    if (held && !p.held[i]) p.down[i] = true;
    if (!held && p.held[i]) p.up[i] = true;
    p.held[i] = held;
}

void Input::setPadAxis(PadAxis a, float v) { state().pad.axis[static_cast<size_t>(a)] = std::clamp(v, -1.f, 1.f); }

void Input::resetAll() { state() = State{}; }

}  // namespace eng
