// Ogg Vorbis reader over stb_vorbis (libstb), mono or stereo, to 16-bit interleaved samples.
#pragma once
#include <string>
#include <string_view>

#include "engine/audio/WavDecoder.h"

namespace eng {

class VorbisDecoder {
public:
    static bool isOgg(std::string_view bytes);
    // False with `error` set to the fault (without the file name, which the caller adds).
    static bool decode(std::string_view bytes, DecodedAudio& out, std::string& error);
};

}  // namespace eng
