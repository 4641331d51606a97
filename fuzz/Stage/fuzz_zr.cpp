// Loads an enemy data file and reads every record the game can reach from it: the
// patterns by index, and from both entry lists the groups, definitions, commands and fire
// lists to their terminators. Nothing may be read outside the image.
#include "Game/Stage/ZakoRsc.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

uint32_t g_sink = 0;

void ReadAll(const ZakoRecord& r, int32_t words) {
    for (int32_t i = 0; i < words; ++i)
        g_sink += static_cast<uint32_t>(r.Word(i));
}

void ReadDef(const ZakoDef& d) {
    ReadAll(d, ZakoDef::kWords);
    const MoveCommand* m = d.Move();
    if (!m || m->WordCount() == 0) std::abort();
    ReadAll(*m, m->WordCount());
    FireRecord* f = d.Fire();
    if (!f) std::abort();
    for (; !f->IsEnd(); ++f) {
        ReadAll(*f, FireRecord::kWords);
        ReadAll(*f->Tama(), TamaRecord::kWords);
        f->SetMuzzle(0);
    }
    ReadAll(*f, FireRecord::kWords);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so that any read past the end is caught.
    std::vector<uint8_t> image(data, data + size);
    ZakoRsc rsc;
    rsc.Load(image.data(), image.size());
    for (int32_t i = 0; i < rsc.TamaCount(); ++i)
        ReadAll(*rsc.Tama(i), TamaRecord::kWords);
    for (int32_t l = 0; l < 2; ++l) {
        const EntryRecord* e = rsc.GetEntryList(l);
        for (; e->Code() != EntryRecord::kEnd; ++e) {
            ReadAll(*e, EntryRecord::kWords);
            for (const GroupEntry* g = e->Group(); g; ++g) {
                ReadAll(*g, GroupEntry::kWords);
                if (g->Frame() == GroupEntry::kEnd) break;
                if (g->Def()) ReadDef(*g->Def());
            }
        }
        ReadAll(*e, EntryRecord::kWords);
    }
    return 0;
}
