#pragma once
// The 'HGP' resource: a ".hgp" pack of ".hga" images with a directory at its end:
// u32 item offsets (from the start of the file), u32 item count N, u32 tag "HGAP".
#include "Vrek/Io/SFile.h"
#include "Vrek/Resource/SRsc.h"

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr uint32_t kRscTagHgp = RscTag("HGP");
inline constexpr uint32_t kHgpTag = 0x48474150; // "HGAP"

// What ReadHgpDirectory answers for a file without the tag (a pack of no items).
inline constexpr const char kHgpNoTag[] = "no HGAP tag";

// The item offsets of a pack image of size bytes; the answer is null for a whole
// directory, kHgpNoTag for a file without the tag (no items), else what does not fit: a
// directory past the file's start or an offset outside the items' part refuses the whole
// pack (no items).
const char* ReadHgpDirectory(const void* data, size_t size, std::vector<uint32_t>* offsets);

class HgpRsc : public SRsc {
public:
    HgpRsc();
    ~HgpRsc() override;
    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleDispose(int32_t /*arg*/) override {}
    // The pack keeps the base's answer: nothing looks a pack up by type.

    int32_t GetCount() const { return static_cast<int32_t>(m_offsets.size()); }
    // Item i's image, null when i is out of range.
    const void* GetItem(int32_t i) const;
    // The bytes from item i to the directory (the most its image can hold), 0 when i is
    // out of range; pass it to HgaAnim::Parse with the item.
    size_t GetItemSize(int32_t i) const;

private:
    int32_t m_poll = 0;
    SFile m_file;
    std::vector<uint32_t> m_offsets;
};

// The factory of the type 'HGP'; null when memory runs out.
SRsc* CreateHgpRsc();
