/*
 * Loads a pack of images in one read and hands out each item as a pointer into that single buffer,
 * with nothing copied. HandleInit starts the read; HandleMain polls it until it fails or finishes,
 * then fills the offset table that GetCount, GetItem and GetItemSize answer from. Until then, and
 * after a directory fault, the table is empty and the pack has no items.
 */
#include "Game/hgp/HgpRsc.h"

#include "Game/hga/HgaAnim.h"
#include "Game/hga/HgaRsc.h"
#include "Platform/PlatBytes.h"
#include "Vrek/Kernel/SDebug.h"

#include <new>

namespace {

// Where the directory of count items starts: S - 8 - 4N.
size_t DirectoryStart(size_t size, size_t count) {
    // The caller must know that the directory fits, as the unsigned subtraction would wrap. With S
    // = 100 and N = 3 it starts at 80.
    return size - 8 - 4 * count;
}

} // namespace

const char* ReadHgpDirectory(const void* data, size_t size, std::vector<uint32_t>* offsets) {
    offsets->clear();
    const uint8_t* base = static_cast<const uint8_t*>(data);
    if (!base || size < 4 || plat::LoadLe32(base + size - 4) != kHgpTag) return kHgpNoTag;
    if (size < 8) return "the item count is cut short";
    const int32_t n = static_cast<int32_t>(plat::LoadLe32(base + size - 8));
    if (n < 0) return "a negative item count";
    // Dividing the room, rather than multiplying the count, keeps a huge n from overflowing: 100
    // bytes have room for 23 entries.
    if (size_t(n) > (size - 8) / 4) return "the directory runs past the start of the file";
    const size_t dir = DirectoryStart(size, size_t(n));
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t off = plat::LoadLe32(base + dir + 4 * size_t(i));
        if (off >= dir) {
            // Drops the offsets already accepted, so no caller sees part of a directory.
            offsets->clear();
            return "an item offset past the items";
        }
        offsets->push_back(off);
    }
    return nullptr;
}

HgpRsc::HgpRsc() = default;
HgpRsc::~HgpRsc() = default;

void HgpRsc::HandleInit(int32_t) {
    m_poll = 0;
    m_offsets.clear();
    StartGameFileRead(*this, m_file, ".hgp");
    SetResult(0);
}

void HgpRsc::HandleMain(int32_t) {
    if (m_poll != 0) return;
    if (m_file.GetState() == FILE_FAILED) {
        LoadFailed("Game\\hgp", 45);
        m_poll = 1;
    } else if (m_file.GetState() == FILE_DONE) {
        m_poll = 1;
        const size_t size = m_file.GetData() ? size_t(m_file.GetSize()) : 0;
        const char* name = m_file.GetName().c_str();
        if (const char* fault = ReadHgpDirectory(m_file.GetData(), size, &m_offsets))
            DebugTrace("%s(%d) : %s : %s: %s\n", "Game\\hgp", 45, "hgp directory error", name,
                       fault);
        // Damaged items still load; their users' Parse takes them as no frames.
        std::vector<const HgaFrame*> frames;
        for (int32_t i = 0; i < GetCount(); ++i)
            if (const char* fault = HgaAnim::Index(GetItem(i), GetItemSize(i), &frames))
                DebugTrace("%s(%d) : %s : %s item %d: %s\n", "Game\\hgp", __LINE__,
                           "hga data error", name, int(i), fault);
        SetState(RSC_LOADED);
    }
}

const void* HgpRsc::GetItem(int32_t i) const {
    if (i < 0 || i >= GetCount()) return nullptr;
    return static_cast<const uint8_t*>(m_file.GetData()) + m_offsets[size_t(i)];
}

size_t HgpRsc::GetItemSize(int32_t i) const {
    if (i < 0 || i >= GetCount()) return 0;
    // Offsets need not ascend, so the next one is no bound: with the directory at 80, an item at
    // 30 gets 50 bytes.
    return DirectoryStart(size_t(m_file.GetSize()), m_offsets.size()) - m_offsets[size_t(i)];
}

SRsc* CreateHgpRsc() {
    return new (std::nothrow) HgpRsc;
}
