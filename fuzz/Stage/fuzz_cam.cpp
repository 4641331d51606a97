// Reads a camera track from any bytes and walks every key and event it kept. Nothing may
// be read outside the image.
#include "Game/Stage/CamRsc.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {
float g_sink = 0.0f;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so that any read past the end is caught.
    std::vector<uint8_t> image(data, data + size);
    CamRsc cam;
    cam.Load(image.data(), image.size());
    for (const CamKey& k : cam.GetKeys())
        g_sink += k.x + k.y + k.z + k.qw;
    for (const CamEvent& e : cam.GetEvents())
        g_sink += float(e.word0 ^ e.word1);
    return 0;
}
