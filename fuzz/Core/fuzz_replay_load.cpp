#include "Game/Core/Replay.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> frames;
    if (!UnpackReplay(data, size, frames)) return 0;
    // A block that unpacks packs again to the same frames.
    const std::vector<uint8_t> again = PackReplay(frames);
    std::vector<uint8_t> back;
    if (!frames.empty() && (!UnpackReplay(again.data(), again.size(), back) || back != frames))
        std::abort();
    return 0;
}
