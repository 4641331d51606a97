// Reads the same bytes as an object event list, a placement list and a record list, then
// steps and seeks the events over the placements. Nothing may be read or written outside
// the image or the lists.
#include "Game/Stage/ObjRsc.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> image(data, data + size);
    OvlRsc events;
    OplRsc placements;
    PosRsc records;
    events.Load(image.data(), image.size());
    placements.Load(image.data(), image.size());
    records.Load(image.data(), image.size());
    std::vector<ObjPlacement>& list = placements.GetPlacements();
    auto toggle = [&list](uint32_t i) {
        if (i < list.size()) ToggleVisible(list[i].visible);
    };
    uint32_t cursor = 0;
    SeekEvents(events.GetEvents(), cursor, 3.5f, toggle);
    for (float t = 4.0f; t < 40.0f; t += 1.0f)
        StepEvents(events.GetEvents(), cursor, t, toggle);
    return 0;
}
