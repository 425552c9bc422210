// 16-bit mono PCM ".wav" files.
#pragma once
#include <string>
#include <vector>

namespace synth {

class WavWriter {
public:
    // Samples in [-1, 1]; false with `error` set when the file cannot be written.
    static bool write(const std::string& path, const std::vector<double>& samples, int rate, std::string& error);
};

}  // namespace synth
