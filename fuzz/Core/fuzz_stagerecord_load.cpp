/*
 * Loads fuzzed stage records, then folds scores from zero to the 32-bit maximum into one record,
 * aborting on a bad position.
 */
#include "Game/Core/StageRecord.h"
#include "fuzz/Core/FuzzSaveFile.h"

#include <cmath>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEachSaveForm("k3stg.dat", data, size, [] {
        static auto table = std::make_unique<StageRecordTable>();
        static auto block = std::make_unique<StageRecordBlock>();
        LoadStageRecords(*table, *block);
        // Folding into any loaded record gives a position between 0 and 1.
        for (uint32_t score : {0u, 5000000u, 0xFFFFFFFFu}) {
            const double v = table->Update(1, 0, 0, {0, 0, 0, 0, score});
            // Written as a negated range so that NaN, which fails both comparisons, aborts too.
            if (!(v >= 0.0 && v <= 1.0)) std::abort();
        }
    });
    return 0;
}
