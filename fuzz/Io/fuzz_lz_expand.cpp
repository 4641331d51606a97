// Unpacks arbitrary bytes as an LZ block, and checks that whatever is packed unpacks to itself.
#include "Vrek/Io/SLzPack.h"

#include <cstdlib>
#include <cstring>
#include <vector>

// The two halves are independent: the input is first taken as a packed block, then as plain data
// to pack.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SLzPack lz;
    // A block declaring over 1 MiB is not expanded, so a few bytes cannot demand a huge buffer.
    if (lz.Assign(data, size) == 0 && lz.GetOriginalSize() <= (1u << 20)) {
        std::vector<uint8_t> out(lz.GetOriginalSize());
        lz.Expand(out.data(), out.size());
    }
    if (size > 0 && size <= 4096) {
        // Levels run from 1 to 5: a first byte of 7 gives 7 % 5 + 1 = 3.
        int32_t level = data[0] % 5 + 1;
        SLzPack packed, copy;
        if (packed.Compress(data, static_cast<int32_t>(size), level) != 0 ||
            copy.Assign(packed.GetData(), packed.GetPackedSize()) != 0)
            std::abort();
        std::vector<uint8_t> back(size);
        if (copy.Expand(back.data(), back.size()) != 0 || std::memcmp(back.data(), data, size) != 0)
            std::abort();
    }
    return 0;
}
