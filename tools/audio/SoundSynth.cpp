// Writes the game's sounds: every recipe content/audio/<name>.json becomes <out>/<name>.wav,
// the same bytes on every run. Prints each sound's levels.
//   rf_sound_synth <recipe folder> <output folder> [name ...]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Loudness.h"
#include "Recipe.h"
#include "WavWriter.h"

namespace fs = std::filesystem;

// Returns 2 for missing arguments, 1 when the recipe folder is absent or a sound failed, and 0
// otherwise. A recipe fault or a failed write is reported and counted, and the run goes on with
// the next sound.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <recipe folder> <output folder> [name ...]\n", argv[0]);
        return 2;
    }
    const fs::path recipes = argv[1], output = argv[2];
    // An empty list selects every recipe.
    const std::vector<std::string> only(argv + 3, argv + argc);
    std::error_code ec;
    // With an error code passed in, a path that cannot be examined gives false here instead of an
    // exception.
    if (!fs::is_directory(recipes, ec)) {
        std::fprintf(stderr, "%s: not a folder\n", recipes.c_str());
        return 1;
    }
    fs::create_directories(output, ec);
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(recipes))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified, so sorting keeps the table and the messages in the same
    // order between runs.
    std::sort(files.begin(), files.end());

    int failures = 0;
    std::printf("%-16s %7s %5s %9s %7s %7s\n", "sound", "seconds", "loop", "window dB", "rms dB", "peak dB");
    for (const fs::path& file : files) {
        const std::string name = file.stem().string();
        // Names are compared without the extension: "horn" selects horn.json, but "horn.json" as
        // an argument does not.
        if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end()) continue;
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        try {
            synth::Recipe recipe = synth::Recipe::parse(text.str(), file.filename().string());
            std::vector<double> samples = recipe.render();
            std::string error;
            if (!synth::WavWriter::write((output / (name + ".wav")).string(), samples, synth::Recipe::kRate, error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                ++failures;
                continue;
            }
            // The levels are taken from the double samples, before the rounding to 16 bits that
            // the file goes through.
            const synth::Level l = synth::Loudness::measure(samples, synth::Recipe::kRate);
            std::printf("%-16s %7.2f %5s %9.1f %7.1f %7.1f\n", name.c_str(),
                        static_cast<double>(samples.size()) / synth::Recipe::kRate, recipe.loop() ? "yes" : "no",
                        l.windowRmsDb, l.rmsDb, l.peakDb);
        } catch (const synth::SpecError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
