// The model readers and the build on whatever bytes: the first byte picks the companion's
// share of the input, the rest is split into ".bma" and ".tca".
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t tcaSize = (size - 1) * data[0] / 255 / 4;
    const uint8_t* bma = data + 1;
    const size_t bmaSize = size - 1 - tcaSize;
    SRsc_Model_Ex model;
    model.BuildFromData(bma, bmaSize, tcaSize ? bma + bmaSize : nullptr, tcaSize, false,
                        SRsc_Model_Ex::LoadMatrix(0x8000, 0, 0, 2));
    return 0;
}
