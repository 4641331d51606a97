// The software mixer: one second of output (44100 stereo frames, pulled 512 at a time as
// the system output does) from 64 playing buffers of mixed formats and rates. The counter
// "realtime_ratio" is seconds of sound per second of mixing: how many times faster than
// real time the mix runs.
#include "Platform/Sound/PlatSound.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kOutputRate = 44100;
constexpr int kBuffers = 64;

void BM_Mix64Buffers(benchmark::State& state) {
    plat::SoundDevice* device = nullptr;
    plat::CreateDetachedSoundDevice(kOutputRate, &device);
    int window = 0;
    device->SetCooperativeLevel(&window, plat::DSSCL_PRIORITY);
    std::vector<plat::SoundBuffer*> buffers;
    const uint32_t rates[] = {22050, 44100, 11025, 32000};
    for (int i = 0; i < kBuffers; ++i) {
        uint16_t channels = i % 2 ? 2 : 1;
        uint16_t bits = i % 3 ? 16 : 8;
        plat::WAVEFORMATEX f{plat::WAVE_FORMAT_PCM,
                             channels,
                             rates[i % 4],
                             0,
                             uint16_t(channels * bits / 8),
                             bits,
                             0};
        f.nAvgBytesPerSec = f.nBlockAlign * f.nSamplesPerSec;
        plat::DSBUFFERDESC d;
        d.dwFlags = plat::DSBCAPS_CTRLVOLUME | plat::DSBCAPS_CTRLPAN;
        d.dwBufferBytes = 65536;
        d.lpwfxFormat = &f;
        plat::SoundBuffer* b = nullptr;
        device->CreateSoundBuffer(&d, &b, nullptr);
        void* p1;
        void* p2;
        uint32_t n1, n2;
        b->Lock(0, 0, &p1, &n1, &p2, &n2, plat::DSBLOCK_ENTIREBUFFER);
        for (uint32_t k = 0; k < n1; ++k)
            static_cast<uint8_t*>(p1)[k] = uint8_t(k * 37 + i);
        b->Unlock(p1, n1, p2, n2);
        b->SetVolume(-(i * 50));
        b->SetPan((i % 5 - 2) * 1000);
        b->Play(0, 0, plat::DSBPLAY_LOOPING);
        buffers.push_back(b);
    }
    std::vector<float> out(512 * 2);
    for (auto _ : state) {
        for (uint32_t done = 0; done < kOutputRate; done += 512)
            device->MixInto(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
    // One second of sound per iteration.
    state.counters["realtime_ratio"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    for (plat::SoundBuffer* b : buffers)
        b->Release();
    device->Release();
}
BENCHMARK(BM_Mix64Buffers)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
