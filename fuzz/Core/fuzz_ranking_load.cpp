/*
 * Loads fuzzed ranking data and aborts unless each list is full, in order and within its field
 * limits. The ranking is static, so later loads run over what earlier ones left.
 */
#include "Game/Core/Ranking.h"
#include "fuzz/Core/FuzzSaveFile.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEachSaveForm("k3rnk.dat", data, size, [] {
        static Ranking ranking;
        ranking.LoadData();
        for (int32_t m = 0; m < kRankModes; ++m)
            for (int32_t s = 0; s < kRankSlots; ++s) {
                if (ranking.GetCount(m, s) != kRankListSize) std::abort();
                for (int32_t n = 0; n < kRankListSize; ++n) {
                    const RankEntry* e = ranking.GetEntry(m, s, n);
                    if (std::strlen(e->name1) > 7 || std::strlen(e->name2) > 7 ||
                        e->rankChar1 < -1 || e->rankChar1 >= kRankSlots)
                        std::abort();
                    // Only a strictly greater entry below its neighbour fails, so ties pass.
                    if (n > 0 && RankEntryGreater(*e, *ranking.GetEntry(m, s, n - 1))) std::abort();
                }
            }
    });
    return 0;
}
