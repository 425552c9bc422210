// RIFF/WAVE reader: PCM 8/16-bit and 32-bit float (plain or WAVE_FORMAT_EXTENSIBLE), mono or
// stereo, converted to 16-bit interleaved samples.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct DecodedAudio {
    int channels = 0;
    int frequency = 0;
    std::vector<int16_t> samples;   ///< interleaved
};

class WavDecoder {
public:
    static bool isWav(std::string_view bytes);
    // False with `error` set to the fault (without the file name, which the caller adds).
    static bool decode(std::string_view bytes, DecodedAudio& out, std::string& error);
};

}  // namespace eng
