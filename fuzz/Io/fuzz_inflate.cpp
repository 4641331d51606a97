// Inflates arbitrary bytes, and checks that whatever is compressed inflates to itself.
#include "Vrek/Io/PackDeflate.h"
#include "Vrek/Io/PackInflate.h"

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<uint8_t> out(1u << 20);
    int32_t n = PackDecompress(data, uint32_t(size), out.data(), uint32_t(out.size()));
    if (n > int32_t(out.size())) std::abort();

    if (size > 0 && size <= 8192) {
        int32_t level = data[0] % 9 + 1;
        std::vector<uint8_t> packed(size + 65536);
        uint32_t len =
            PackCompress(data, packed.data(), uint32_t(size), level, uint32_t(packed.size()));
        if (len == 0) std::abort();
        // Exactly the stream's bytes, so a read past its end is caught.
        std::vector<uint8_t> stream(packed.begin(), packed.begin() + len);
        std::vector<uint8_t> back(size);
        if (PackDecompress(stream.data(), len, back.data(), uint32_t(size)) != int32_t(size) ||
            std::memcmp(back.data(), data, size) != 0)
            std::abort();
    }
    return 0;
}
