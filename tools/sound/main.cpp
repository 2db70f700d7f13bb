/*
 * Runs the command-line tool that lists, renders and checks the catalogue's sounds. main chooses
 * the command from the first word and the number of arguments. render makes, normalises, writes
 * and describes one sound at a time, while check reads two WAV files and judges the second against
 * the first. The exit code is 0 for success, 1 for a failed check or an exception and 2 for wrong
 * usage.
 */
#include "sound/Catalogue.h"
#include "sound/Measure.h"
#include "sound/Wav.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace synth;

constexpr double kLengthTolerance = 0.005;      // s a decoded copy may differ by
// -10 dB allows an error of about 0.32 times the original's RMS.
constexpr float kLargestDifferenceDb = -10.0f;  // an aligned MP3 copy stays well below this

int usage() {
    std::fputs(
        "usage: hexpop-synth list\n"
        "         every sound: name, kind (effect or music) and the words spoken over it\n"
        "       hexpop-synth render OUT_DIR [VOICE_DIR]\n"
        "         writes OUT_DIR/<name>.wav; a spoken sound takes its voice from VOICE_DIR/<name>.wav\n"
        "       hexpop-synth check ORIGINAL.wav DECODED.wav [--loop]\n"
        "         fails unless the decoded copy is as long as the original and aligned with it\n"
        "         (and, with --loop, unless its last sample flows into its first)\n",
        stderr);
    return 2;
}

int list() {
    for (const SoundSpec& sound : catalogue())
        std::printf("%s %s %s\n", sound.name.c_str(), sound.kind == Kind::Music ? "music" : "effect",
                    sound.spoken.c_str());
    return 0;
}

// An empty result means no voice, both for sounds without words and for spoken ones whose
// recording is not there, so a render works without any voices.
Mono voiceFor(const SoundSpec& sound, const fs::path& voiceDir) {
    if (sound.spoken.empty()) return {};
    const fs::path path = voiceDir / (sound.name + ".wav");
    // Without the test for an empty directory, the path would be a bare file name and be looked up
    // in the current directory.
    if (!voiceDir.empty() && fs::exists(path)) return loadVoice(path);
    std::fprintf(stderr, "note: no voice for %s, writing its jingle alone\n", sound.name.c_str());
    return {};
}

void describe(const std::string& name, const Audio& audio) {
    std::printf("%-14s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  loudest 50 ms %6.1f dBFS\n", name.c_str(),
                audio.seconds(), gainToDb(peak(audio)), gainToDb(rms(audio)), gainToDb(loudestWindowRms(audio, 0.05)));
}

int render(const fs::path& outDir, const fs::path& voiceDir) {
    fs::create_directories(outDir);
    for (const SoundSpec& sound : catalogue()) {
        Audio audio = sound.make(voiceFor(sound, voiceDir));
        // Must come before writing and describing, so that the file and the printed levels are
        // those of the normalised sound. An exception ends the run here, but files already written
        // stay.
        normaliseLoudness(audio, sound);
        writeWav(outDir / (sound.name + ".wav"), audio);
        describe(sound.name, audio);
    }
    return 0;
}

int check(const fs::path& originalPath, const fs::path& decodedPath, bool loop) {
    const Audio original = readWav(originalPath);
    const Audio decoded = readWav(decodedPath);
    const double lengthDifference = decoded.seconds() - original.seconds();
    const float difference = differenceDb(original, decoded);
    // Both tests are needed: differenceDb looks only at the frames both files share, so a copy cut
    // short could pass it. A copy 10 ms too long fails on length alone.
    bool ok = std::abs(lengthDifference) <= kLengthTolerance && difference <= kLargestDifferenceDb;
    std::printf("%s: %.4f s, decoded %.4f s (%+.1f ms), differs by %.1f dB", originalPath.stem().c_str(),
                original.seconds(), decoded.seconds(), lengthDifference * 1000.0, difference);
    if (loop) {
        // Measured on the decoded copy, as that is the one being judged.
        const Seam seam = measureSeam(decoded);
        std::printf(", seam jump %.4f against steps of up to %.4f nearby", seam.jump, seam.nearbyStep);
        ok = ok && seam.smooth();
    }
    std::printf(" %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    try {
        if (args.size() == 1 && args[0] == "list") return list();
        if (args.size() >= 2 && args.size() <= 3 && args[0] == "render")
            return render(args[1], args.size() == 3 ? fs::path(args[2]) : fs::path());
        // A fourth argument other than --loop ends in the usage text, so a mistyped flag cannot
        // quietly skip the seam test. Below, four arguments therefore mean that --loop was given.
        if (args.size() >= 3 && args.size() <= 4 && args[0] == "check" && (args.size() == 3 || args[3] == "--loop"))
            return check(args[1], args[2], args.size() == 4);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "hexpop-synth: %s\n", error.what());
        return 1;
    }
    return usage();
}
