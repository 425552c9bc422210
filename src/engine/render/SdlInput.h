// Turns SDL events into the engine's Input state: fingers (pixels from the bottom-left), the
// mouse as finger 0 when there is no touch screen, keys (Android Back as Escape), game
// controllers with hot-plug, the accelerometer (device sensor or a controller's motion sensor,
// in g with the screen's axes: lying face up reads (0, 0, −1)), focus, pause and quit.
// Owned by the Window; tests feed it events directly.
#pragma once
#include <map>

#include <SDL.h>
#include <glm/glm.hpp>

namespace eng {

class SdlInput {
public:
    SdlInput();   ///< opens the device accelerometer when there is one
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // One event. `windowSize` is in SDL's window units, `drawableSize` in pixels.
    void handle(const SDL_Event& e, glm::ivec2 windowSize, glm::ivec2 drawableSize);

private:
    int fingerSlot(SDL_FingerID id, bool allocate);
    void setAccel(const float* v, bool remapToScreen);
    void choosePad();

    std::map<SDL_FingerID, int> fingers_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    SDL_JoystickID activePad_ = -1;
    SDL_Sensor* accel_ = nullptr;
    bool mouseDown_ = false;
};

}  // namespace eng
