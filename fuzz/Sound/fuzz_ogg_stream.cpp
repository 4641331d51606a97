// The Ogg stream reader on a file of any bytes: the system's decoder reads it through the
// program's own file callbacks; opened, decoded (up to a bound), sought to the middle and
// read again. A read never gives more than asked.
#include "Sound/OggVorbis.h"
#include "fuzz/FuzzFiles.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool loaded = SUCCEEDED(OggVorbis_Init());
    if (!loaded || !FuzzWriteFile("m.ogg", data, size)) return 0;
    OggStream stream;
    if (FAILED(stream.Open("m.ogg"))) return 0;
    uint8_t buffer[8192];
    uint32_t got = 0;
    // A bound on the decoded bytes keeps a long (or endless) stream from eating the run.
    for (int32_t i = 0; i < 64; ++i) {
        if (FAILED(stream.Read(buffer, sizeof buffer, &got)) || got == 0) break;
        if (got > sizeof buffer) __builtin_trap();
    }
    const int64_t total = stream.PcmTotal();
    if (total > 0 && stream.PcmSeek(total / 2) == 0) stream.Read(buffer, sizeof buffer, &got);
    stream.Close();
    return 0;
}
