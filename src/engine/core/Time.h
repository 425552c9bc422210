// Game clock. Game time is scaled by `timeScale` (0 stops game time, delayed calls and
// physics); real time keeps running. The application loop is the only writer, but for the
// restart of game time when a scene loads.
#pragma once

namespace eng {

struct Time {
    static constexpr float kFixedDelta = 0.02f;   ///< seconds per physics step (50 Hz)

    // The clocks that add up are double: a float one stops advancing by a 1 ms frame once it
    // passes 32,768 s. Per-frame lengths stay float.
    static double time;             ///< game time since start, seconds (scaled)
    static float deltaTime;         ///< game time of this frame (scaled)
    static float fixedDeltaTime;    ///< kFixedDelta; during fixed steps deltaTime reads this too
    static float timeScale;         ///< 1 normal, 0 paused
    static double realtimeSinceStartup;  ///< unscaled seconds since start
    static float unscaledDeltaTime; ///< unscaled seconds of this frame
    static double fixedTime;        ///< game time of the last fixed step
    static long frameCount;
    // Rises each time a scene load restarts game time at zero (on a step boundary), so that
    // what a scene does never depends on how many frames the scenes before it ran.
    static long clockEpoch;
    static bool inFixedStep;

    static void resetForTests();
};

}  // namespace eng
