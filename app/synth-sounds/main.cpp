// synth-sounds: renders every sound of the game into WAV files.
//   synth-sounds [OUTPUT_DIR]     (default: content/sounds of the source tree)
// The output is the same bytes at every run: noise comes from the game's
// seeded generator.
#include "app/synth-sounds/SoundBook.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/random/Random.h"

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    constexpr uint64_t SEED = 20261223;
    fs::path out = argc > 1 ? fs::path(argv[1]) : fs::path(WY_SOURCE_DIR) / "content" / "sounds";
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "synth-sounds: cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
        return 1;
    }
    Engine::Random::Seed(SEED);
    int failures = 0;
    for (const Synth::Recipe& r : Synth::SoundBook::All()) {
        auto clip = Engine::AudioClip::FromFloats(fs::path(r.file).stem().string(), Synth::SAMPLE_RATE, r.render());
        std::string error;
        if (!Engine::WavFile::Write(out / r.file, *clip, error)) {
            std::fprintf(stderr, "synth-sounds: %s\n", error.c_str());
            ++failures;
            continue;
        }
        std::printf("%-18s %5.2f s  %s\n", r.file.c_str(), clip->Length(), r.what.c_str());
    }
    return failures ? 1 : 0;
}
