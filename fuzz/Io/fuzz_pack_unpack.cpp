// Unpacks arbitrary bytes as a packed file, and checks that whatever is packed unpacks to
// itself.
#include "Vrek/Io/PackFile.h"

#include "Platform/PlatDebug.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Refusals are traced; keep them off the fuzzer's output.
    plat::SetDebugSink([](const char*) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> out;
    PackFileUnpack(data, size, -1, &out);

    if (size <= 8192) {
        bool store = size > 0 && (data[0] & 1);
        std::vector<uint8_t> file = PackFileBuild(data, uint32_t(size), kPackTagEngineData, store);
        PackedFileHeader header{};
        if (PackFileUnpack(file.data(), file.size(), kPackTagEngineData, &out, &header) != 0 ||
            out != std::vector<uint8_t>(data, data + size) || (store && header.compressed != 0))
            std::abort();
    }
    return 0;
}
