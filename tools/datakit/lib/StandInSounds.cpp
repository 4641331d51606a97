#include "tools/datakit/lib/StandInSounds.h"
#include "tools/datakit/lib/KitFile.h"

#include "Platform/Sound/PlatWave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace datakit {

namespace {

constexpr uint32_t kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// Deterministic noise in -1..1 from a sample index and a seed (no generator state, so the
// program's own random sequence is never touched).
double Noise(uint32_t i, uint32_t seed) {
    uint32_t x = i * 0x9E3779B1u ^ seed * 0x85EBCA77u;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    x ^= x >> 15;
    return (x & 0xFFFF) / 32767.5 - 1.0;
}

bool WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples) {
    std::vector<uint8_t> image =
        plat::BuildWaveImage(plat::PcmFormat(1, kRate, 16), samples.data(), samples.size() * 2);
    return WriteKitFile(path, image.data(), image.size());
}

std::vector<int16_t> ToPcm(const std::vector<double>& v) {
    std::vector<int16_t> out(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        out[i] = static_cast<int16_t>(std::lrint(std::clamp(v[i], -1.0, 1.0) * 32767.0));
    return out;
}

// Effect id: a pitch rising a quarter tone per id across four octaves, one of four
// envelopes and a tone, noise or mixed timbre, so that no two effects sound alike.
std::vector<int16_t> Effect(int id, bool loop) {
    const double pitch = 220.0 * std::pow(2.0, (id % 96) / 24.0);
    const int envelope = id % 4;
    const int timbre = (id / 4) % 3;
    const double seconds = loop ? 1.0 : 0.12 + 0.02 * (id % 9);
    const size_t n = static_cast<size_t>(seconds * kRate);
    std::vector<double> v(n);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double u = double(i) / n; // 0..1 through the sound
        double tone = std::sin(2 * kPi * pitch * t * (1.0 + (id >= 96 ? 0.3 * u : 0.0)));
        double s = timbre == 0   ? tone
                   : timbre == 1 ? Noise(uint32_t(i), uint32_t(id))
                                 : 0.6 * tone + 0.4 * Noise(uint32_t(i), uint32_t(id));
        double e = 1.0;
        if (!loop) {
            switch (envelope) {
            case 0:
                e = 1.0 - u;
                break; // falling
            case 1:
                e = u < 0.1 ? u / 0.1 : (1.0 - u) / 0.9;
                break; // attack then fall
            case 2:
                e = std::exp(-6.0 * u);
                break; // quick decay
            default:
                e = 0.5 + 0.5 * std::sin(2 * kPi * 12 * t);
                break; // tremolo
            }
        }
        v[i] = 0.5 * s * e;
    }
    return ToPcm(v);
}

// Voice id: two formant-like partials with a pitch glide, a little longer than effects.
std::vector<int16_t> Voice(int id) {
    const double base = 140.0 + 12.0 * id;
    const double formant = 2.0 + (id % 5) * 0.5;
    const size_t n = static_cast<size_t>((0.4 + 0.01 * id) * kRate);
    std::vector<double> v(n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double u = double(i) / n;
        double f = base * (1.0 + (id % 2 ? 0.25 : -0.2) * u);
        phase += 2 * kPi * f / kRate;
        double s = 0.6 * std::sin(phase) + 0.4 * std::sin(formant * phase);
        double e = std::min(1.0, u / 0.05) * std::min(1.0, (1.0 - u) / 0.2);
        v[i] = 0.5 * s * e;
    }
    return ToPcm(v);
}

bool IsLoopEffect(int id) {
    return std::find(std::begin(kStandInLoopEffects), std::end(kStandInLoopEffects), id) !=
           std::end(kStandInLoopEffects);
}

} // namespace

bool WriteStandInSounds(const std::string& dataRoot) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path root(dataRoot);
    const fs::path se = root / "sound";
    const fs::path vo = root / "voiceSE";
    fs::create_directories(se, ec);
    fs::create_directories(vo, ec);
    std::string list;
    char name[32];
    for (int id = 0; id < kStandInEffects; ++id) {
        bool loop = IsLoopEffect(id);
        std::snprintf(name, sizeof name, "se%03d.wav", id);
        if (!WriteWav(se / name, Effect(id, loop))) return false;
        // A looping effect streams its whole data over and over.
        list += std::string(name) + (loop ? " -0 0 0" : "") + "\r\n";
    }
    if (!WriteKitFile(se / "velno3se.sr", list.data(), list.size())) return false;
    list.clear();
    for (int id = 0; id < kStandInVoices; ++id) {
        std::snprintf(name, sizeof name, "vo%02d.wav", id);
        if (!WriteWav(vo / name, Voice(id))) return false;
        list += std::string(name) + "\r\n";
    }
    return WriteKitFile(vo / "voicese.sr", list.data(), list.size());
}

} // namespace datakit
