// The sound readers on outside data. The first byte picks the reader: 0 the loader's WAV
// reader (and a buffer filled from what it found), 1 the RIFF reader of the platform with
// its chunk walk, 2 the sound-list scanner over the rest as list text.
#include "Platform/Sound/PlatWave.h"
#include "Sound/SRsc_Sound_Ex.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// One device serves the whole process, made on the first call. The window variable is static so
// that the address given to the device outlives the lambda.
plat::SoundDevice* Device() {
    static plat::SoundDevice* device = [] {
        plat::SoundDevice* d = nullptr;
        plat::CreateDetachedSoundDevice(22050, &d);
        static int window;
        d->SetCooperativeLevel(&window, plat::DSSCL_PRIORITY);
        return d;
    }();
    return device;
}

void FillBuffer(const plat::WAVEFORMATEX& format, const uint8_t* data, uint32_t bytes) {
    // Buffers over 1 MiB are skipped to keep a run cheap.
    if (bytes > (1u << 20)) return;
    plat::DSBUFFERDESC desc;
    desc.dwFlags = plat::DSBCAPS_CTRLPAN | plat::DSBCAPS_CTRLVOLUME;
    desc.dwBufferBytes = bytes;
    desc.lpwfxFormat = &format;
    plat::SoundBuffer* b = nullptr;
    if (plat::DsFailed(Device()->CreateSoundBuffer(&desc, &b, nullptr))) return;
    void* p1;
    void* p2;
    uint32_t n1, n2;
    // With DSBLOCK_ENTIREBUFFER the zero size is ignored. The copy takes the smaller of the locked
    // length and the source length, so it overruns neither.
    if (!plat::DsFailed(b->Lock(0, 0, &p1, &n1, &p2, &n2, plat::DSBLOCK_ENTIREBUFFER))) {
        std::memcpy(p1, data, n1 < bytes ? n1 : bytes);
        b->Unlock(p1, n1, p2, n2);
    }
    b->Play(0, 0, 0);
    // Two floats for each of the 64 frames mixed.
    float out[2 * 64];
    Device()->MixInto(out, 64);
    b->Release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // A first byte of 7 gives 7 % 3 = 1, the RIFF reader. That byte is then dropped, so the reader
    // may be handed zero bytes.
    const uint8_t mode = data[0] % 3;
    ++data;
    --size;
    if (mode == 0) {
        SRsc_Sound_Ex::WaveData wave;
        if (SRsc_Sound_Ex::ParseWaveFile(data, size, &wave))
            FillBuffer(wave.format, wave.data, wave.bytes);
    } else if (mode == 1) {
        plat::WaveImage wave;
        if (plat::ParseWaveImage(data, size, &wave) == plat::MMSYSERR_NOERROR)
            FillBuffer(wave.format, wave.data, wave.dataBytes);
        plat::MmioFile* f = plat::mmioOpenMemory(data, size);
        plat::MMCKINFO ck;
        // The walk ends at the first failed descend or after 64 chunks. Ascending moves past the
        // current chunk, so the next descend finds its sibling rather than its contents.
        for (int i = 0; f && i < 64 && plat::mmioDescend(f, &ck, nullptr, 0) == 0; ++i) {
            uint8_t chunk[16];
            plat::mmioRead(f, chunk, sizeof chunk);
            plat::mmioAscend(f, &ck, 0);
        }
        plat::mmioClose(f);
    } else {
        const char* text = reinterpret_cast<const char*>(data);
        const char* end = text + size;
        // The signed cast makes bytes from 128 up negative, so they count as below 32: 'A' (65)
        // starts a line at once, while 0x80 goes to NextLine first. Testing size first keeps
        // text[0] unread on empty input.
        const char* p = size && static_cast<signed char>(text[0]) >= 32
                            ? text
                            : SRsc_Sound_Ex::NextLine(text, end);
        for (; p; p = SRsc_Sound_Ex::NextLine(p, end)) {
            SRsc_Sound_Ex::LineOptions o = SRsc_Sound_Ex::ParseLine(p, end);
            if (o.name.size() > SRsc_Sound_Ex::kMaxName) __builtin_trap();
        }
    }
    return 0;
}
