// Builds the map geometry from any bytes on a recording device and seeks and draws it.
// Nothing may be read outside the image, and no strip may index outside its buffers.
#include "Game/Stage/TnlRsc.h"

#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "tests/Game/Stage/TnlRscProbe.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static plat::RecordingDevice device(480, 640, false);
    GpSetDevice(&device);
    std::vector<uint8_t> image(data, data + size);
    TnlRsc map;
    const TnlRscProbe probe(map);
    if (map.Load(image.data(), image.size()))
        for (const auto& node : probe.GetNodes())
            for (const auto& strip : node->strips) {
                if (strip->texture >= uint32_t(probe.GetTextureCount())) __builtin_trap();
                strip->prim.Draw();
            }
    map.ReleaseNodes();
    GpSetDevice(nullptr);
    return 0;
}
