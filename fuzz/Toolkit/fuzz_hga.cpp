/*
 * Hands the raw fuzzer input to the image check, which aborts on a violation.
 */
#include "fuzz/Toolkit/FuzzHga.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckHgaImage(data, size);
    return 0;
}
