// A sound file, WAV or Ogg Vorbis, decoded as the game decodes its clips.
#include "FuzzInput.h"
#include "engine/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    (void)eng::AudioClip::decode(fuzz::text(data, size), "fuzz.wav", &error);
    return 0;
}
