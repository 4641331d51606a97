/*
 * Reads an archive directory from arbitrary bytes, then checks the image at each offset, bounded
 * by the start of the trailing directory.
 */
#include "Game/hgp/HgpRsc.h"
#include "fuzz/Toolkit/FuzzHga.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint32_t> offsets;
    ReadHgpDirectory(data, size, &offsets);
    const size_t dir = size - 8 - 4 * offsets.size();
    for (uint32_t off : offsets) {
        if (off >= dir) std::abort();
        CheckHgaImage(data + off, dir - off);
    }
    return 0;
}
