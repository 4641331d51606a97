// The music layer's WAV reader on a file of any bytes: opened as a music file is, read to
// its end, rewound and read again. A read never gives more than asked or than the data
// chunk holds.
#include "Sound/CWaveReader.h"
#include "fuzz/FuzzFiles.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!FuzzWriteFile("m.wav", data, size)) return 0;
    CWaveReader reader;
    if (FAILED(reader.Open("m.wav", nullptr, WAVEFILE_READ))) return 0;
    const uint32_t total = reader.GetSize();
    uint8_t buffer[4096];
    uint32_t got = 0, sum = 0;
    while (SUCCEEDED(reader.Read(buffer, sizeof buffer, &got)) && got > 0) {
        if (got > sizeof buffer) __builtin_trap();
        sum += got;
    }
    if (sum > total) __builtin_trap();
    if (SUCCEEDED(reader.ResetFile(0))) reader.Read(buffer, sizeof buffer, &got);
    reader.Close();
    return 0;
}
