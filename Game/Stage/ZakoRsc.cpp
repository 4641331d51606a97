/*
 * Turns the raw bytes of an enemy data file into linked records. Load empties the tables and
 * checks the magic, Parse walks the six sections and attaches a view to each record's words, and
 * Link then resolves the indices into pointers between the tables. Link has to come last because
 * it stores addresses of vector elements, which the growing lists in Parse would still move.
 * HandleInit starts the file read and HandleMain polls it until the bytes can go to Load. A
 * refused file ends with empty tables.
 */
#include "Game/Stage/ZakoRsc.h"

#include "Game/hga/HgaRsc.h"
#include "Platform/PlatDebug.h"
#include "Vrek/Kernel/DamagedFileNote.h"
#include "Vrek/Kernel/SDebug.h"

#include <cstring>
#include <new>
#include <string>

// The loader's helpers attach views to their words.
struct ZakoRecordAccess {
    static void Attach(ZakoRecord& r, uint8_t* words) { r.m_words = words; }
};

namespace {

// Indexed by opcode, counting the opcode and fire-delay words: opcode 1 has 3 words and so one
// parameter, opcode 9 has 12 and so ten.
constexpr int32_t kMoveLengths[MoveCommand::kOpcodes] = {4, 3, 7, 7, 6, 7, 4, 6, 8, 12, 8};

// The built-in records. Their views are pointed at their words on every use, so nothing
// depends on the order of static construction.
uint8_t g_emptyEntryWords[8] = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
uint8_t g_zeroMoveWords[4 * MoveCommand::kMaxWords] = {};
// Word 0 reads -1, so the list does not start again. The view's m_tama stays null, which is what
// makes this record a terminator.
uint8_t g_silentFireWords[16] = {0xFF, 0xFF, 0xFF, 0xFF};
uint8_t g_neverFiredWords[4 * TamaRecord::kWords] = {TamaRecord::kNeverFired};
EntryRecord g_emptyEntry;
MoveCommand g_zeroMove;
FireRecord g_silentFire;
TamaRecord g_neverFired;

int32_t WordAt(const uint8_t* p) {
    return static_cast<int32_t>(plat::LoadLe32(p));
}

// Walks the sections of the image, every read checked against its size.
class Cursor {
public:
    Cursor(uint8_t* image, size_t size, size_t at) : m_image(image), m_size(size), m_at(at) {}

    // Take moves m_at only after this test, and Parse checks the header size first, so m_at never
    // passes m_size and the subtraction cannot wrap. Adding bytes to m_at instead could overflow.
    bool Has(size_t bytes) const { return m_size - m_at >= bytes; }
    // The next n bytes, or null when the image ends first.
    uint8_t* Take(size_t bytes) {
        if (!Has(bytes)) return nullptr;
        uint8_t* p = m_image + m_at;
        m_at += bytes;
        return p;
    }
    // Does no check of its own: call Has first.
    uint8_t* Peek() const { return m_image + m_at; }

private:
    uint8_t* m_image;
    size_t m_size;
    size_t m_at;
};

// Views of count fixed-size records from the cursor on; false when they do not fit.
template <class View> bool TakeRecords(Cursor& c, int32_t count, std::vector<View>& out) {
    const size_t bytes = 4 * static_cast<size_t>(View::kWords);
    // Tested once for the whole run, so no Take below returns null; 256 patterns of 44 bytes need
    // 11264 bytes. The count must not be negative, which Parse has ruled out.
    if (!c.Has(bytes * static_cast<size_t>(count))) return false;
    out.resize(static_cast<size_t>(count));
    for (View& v : out)
        ZakoRecordAccess::Attach(v, c.Take(bytes));
    return true;
}

// Lists of records, each run ended by the one whose word endWord is -1; every record and
// the start of each list are kept. False when a list runs past the end.
template <class View>
bool TakeLists(Cursor& c, int32_t count, int32_t endWord, std::vector<View>& out,
               std::vector<int32_t>* starts) {
    const size_t bytes = 4 * static_cast<size_t>(View::kWords);
    for (int32_t i = 0; i < count; ++i) {
        // An index, not a pointer, because out may reallocate as it grows. Lists of 3 and 2
        // records, terminators included, start at 0 and 3.
        if (starts) starts->push_back(static_cast<int32_t>(out.size()));
        for (;;) {
            uint8_t* p = c.Take(bytes);
            // Each pass uses up bytes of the image, so even a huge count, which the entry lists
            // have no limit against, ends here.
            if (!p) return false;
            out.emplace_back();
            ZakoRecordAccess::Attach(out.back(), p);
            if (WordAt(p + 4 * endWord) == -1) break;
        }
    }
    return true;
}

} // namespace

int32_t MoveCommand::LengthOf(int32_t opcode) {
    return opcode >= 0 && opcode < kOpcodes ? kMoveLengths[opcode] : 0;
}

const EntryRecord* ZakoRsc::EmptyEntryList() {
    g_emptyEntry.m_words = g_emptyEntryWords;
    return &g_emptyEntry;
}
const MoveCommand* ZakoRsc::ZeroMove() {
    g_zeroMove.m_words = g_zeroMoveWords;
    return &g_zeroMove;
}
FireRecord* ZakoRsc::SilentFireList() {
    g_silentFire.m_words = g_silentFireWords;
    return &g_silentFire;
}
const TamaRecord* ZakoRsc::NeverFiredTama() {
    g_neverFired.m_words = g_neverFiredWords;
    return &g_neverFired;
}

ZakoRsc::ZakoRsc() = default;
ZakoRsc::~ZakoRsc() = default;

// Destroys the views, so pointers handed out earlier become invalid. m_refusal is kept: Load
// clears again after a failed Parse, and HandleMain reads the reason afterwards.
void ZakoRsc::Clear() {
    m_image = nullptr;
    m_size = 0;
    m_entriesReachable = false;
    m_tama.clear();
    m_fire.clear();
    m_fireStart.clear();
    m_move.clear();
    m_zdef.clear();
    m_group.clear();
    m_groupStart.clear();
    m_entry.clear();
    m_entryStart[0] = m_entryStart[1] = -1;
}

// Returns false so that a caller can return the result directly. Only the pointer is stored, so
// the text must outlive the resource, as string literals do.
bool ZakoRsc::Reject(const char* what) {
    DebugPrintf("Zako File %s: %s\n", GetName(), what);
    m_refusal = what;
    return false;
}

bool ZakoRsc::Parse() {
    if (m_size < kHeaderSize) return Reject("the header is cut short");
    int32_t counts[6];
    for (int32_t i = 0; i < 6; ++i)
        counts[i] = WordAt(m_image + 4 + 4 * i);
    // The fire and group limits count lists, not records, so m_fire may hold more than 128
    // entries. Checking before any resize keeps a damaged count from causing a huge allocation.
    const int32_t limits[5] = {kMaxTama, kMaxFire, kMaxMove, kMaxZdef, kMaxGroup};
    for (int32_t i = 0; i < 5; ++i)
        if (counts[i] < 0 || counts[i] > limits[i]) return Reject("a count is over its limit");
    if (counts[5] < 0) return Reject("the entry list count is negative");

    Cursor c(m_image, m_size, kHeaderSize);
    auto tag = [&](const char* name, const char* error) {
        const uint8_t* p = c.Take(4);
        if (p && std::memcmp(p, name, 4) == 0) return true;
        plat::OutputDebugStringA(error);
        return Reject(p ? "wrong section tag" : "a section tag is cut short");
    };

    if (!tag("TAMA", "TAMA ERROR")) return false;
    if (!TakeRecords(c, counts[0], m_tama)) return Reject("the patterns run past the end");

    if (!tag("FIRE", "FIRE ERROR")) return false;
    if (!TakeLists(c, counts[1], 3, m_fire, &m_fireStart))
        return Reject("a fire list has no terminator");

    if (!tag("MOVE", "MOVE ERROR")) return false;
    m_move.resize(static_cast<size_t>(counts[2]));
    for (MoveCommand& m : m_move) {
        // The opcode has to be read before the length is known, so one word is checked first and
        // the whole command by Take: opcode 9 needs 48 bytes.
        if (!c.Has(4)) return Reject("the commands run past the end");
        const int32_t length = MoveCommand::LengthOf(WordAt(c.Peek()));
        if (length == 0) return Reject("a movement opcode is outside 0..10");
        m.m_words = c.Take(4 * static_cast<size_t>(length));
        if (!m.m_words) return Reject("the commands run past the end");
    }

    if (!tag("ZDEF", "ZDEF ERROR")) return false;
    if (!TakeRecords(c, counts[3], m_zdef)) return Reject("the definitions run past the end");

    if (!tag("ZGRP", "ZGRP ERROR")) return false;
    if (!TakeLists(c, counts[4], 0, m_group, &m_groupStart))
        return Reject("a group has no terminator");

    if (!tag("ENTR", "ENTR ERROR")) return false;
    std::vector<int32_t> entryStarts;
    // Lists past the second are unreachable; they are still walked, so a file whose
    // count names more lists than it holds is refused like any other.
    if (!TakeLists(c, counts[5], 1, m_entry, &entryStarts))
        return Reject("an entry list has no terminator");
    for (size_t i = 0; i < 2 && i < entryStarts.size(); ++i)
        m_entryStart[i] = entryStarts[i];
    return true;
}

// Resolves the indices to pointers; those out of range go to a built-in record or null. It also
// zeroes words of the terminators in the image itself, including the -1 by which Parse finds the
// end of a fire list, so an image that has been linked must not be loaded again.
void ZakoRsc::Link() {
    const int32_t tamaCount = static_cast<int32_t>(m_tama.size());
    for (FireRecord& f : m_fire) {
        const int32_t tama = f.Word(3);
        // Word 0 is kept, since it holds the wait before the list restarts. From here on the null
        // m_tama marks the end, so null must not be stored for a missing pattern.
        if (tama == -1) {
            f.SetWord(1, 0);
            f.SetWord(2, 0);
            f.SetWord(3, 0);
            f.m_tama = nullptr;
        } else {
            // A pattern the file lacks fires nothing but keeps the list's shape.
            f.m_tama = tama >= 0 && tama < tamaCount ? &m_tama[static_cast<size_t>(tama)]
                                                     : NeverFiredTama();
        }
    }
    const int32_t moveCount = static_cast<int32_t>(m_move.size());
    const int32_t fireCount = static_cast<int32_t>(m_fireStart.size());
    for (ZakoDef& d : m_zdef) {
        const int32_t move = d.Word(1);
        const int32_t fire = d.Word(2);
        d.m_move = move >= 0 && move < moveCount ? &m_move[static_cast<size_t>(move)] : ZeroMove();
        // The index counts lists, so it goes through m_fireStart: with starts 0 and 3, index 1
        // gives record 3.
        d.m_fire = fire >= 0 && fire < fireCount
                       ? &m_fire[static_cast<size_t>(m_fireStart[static_cast<size_t>(fire)])]
                       : SilentFireList();
    }
    const int32_t zdefCount = static_cast<int32_t>(m_zdef.size());
    for (GroupEntry& g : m_group) {
        if (g.Frame() == GroupEntry::kEnd) {
            g.SetWord(1, 0);
            g.SetWord(2, 0);
            g.SetWord(3, 0);
            g.m_def = nullptr;
        } else {
            const int32_t def = g.Word(1);
            g.m_def = def >= 0 && def < zdefCount ? &m_zdef[static_cast<size_t>(def)] : nullptr;
        }
    }
    const int32_t groupCount = static_cast<int32_t>(m_groupStart.size());
    for (EntryRecord& e : m_entry) {
        const int32_t group = e.Word(0);
        // The code decides the end, not the group: a step with group -1 and another code stays in
        // the list and starts nothing.
        if (e.Code() == EntryRecord::kEnd) {
            e.SetWord(0, 0);
            e.m_group = nullptr;
        } else {
            e.m_group =
                group >= 0 && group < groupCount
                    ? &m_group[static_cast<size_t>(m_groupStart[static_cast<size_t>(group)])]
                    : nullptr;
        }
    }
}

bool ZakoRsc::Load(uint8_t* image, size_t size) {
    Clear();
    if (!image || size < 4 || plat::LoadLe32(image) != kMagic) {
        // The fixed text, then the file it was about on a line of its own.
        DebugPrintf("Not Zako File\n");
        return Reject(size < 4 ? "shorter than its magic" : "wrong magic");
    }
    m_image = image;
    m_size = size;
    // Parse may have filled some tables before it failed; clearing them keeps a damaged file from
    // being half usable.
    if (!Parse()) {
        Clear();
        return false;
    }
    Link();
    m_entriesReachable = true;
    return true;
}

const TamaRecord* ZakoRsc::Tama(int32_t i) const {
    return i >= 0 && i < TamaCount() ? &m_tama[static_cast<size_t>(i)] : nullptr;
}

const EntryRecord* ZakoRsc::GetEntryList(int32_t i) const {
    if (!m_entriesReachable || i < 0 || i > 1 || m_entryStart[i] < 0) return EmptyEntryList();
    return &m_entry[static_cast<size_t>(m_entryStart[i])];
}

void ZakoRsc::HandleInit(int32_t) {
    Clear();
    m_loadStep = 0;
    StartGameFileRead(*this, m_file, ".zr");
    SetResult(0);
}

void ZakoRsc::HandleMain(int32_t) {
    // While the read is pending the step stays 0 and a later call looks again; 1 means the outcome
    // has been handled.
    if (m_loadStep != 0) return;
    const int32_t state = m_file.GetState();
    if (state == FILE_FAILED) {
        // Failed, not pending, so no load waits on it.
        LoadFailed("Game\\ZakoRsc", 77);
        m_loadStep = 1;
    } else if (state == FILE_DONE) {
        const int32_t size = m_file.GetSize();
        if (!Load(static_cast<uint8_t*>(m_file.GetData()),
                  size > 0 ? static_cast<size_t>(size) : 0))
            NoteDamagedFile(
                m_file.GetPath().c_str(),
                (std::string(m_refusal ? m_refusal : "refused") + ": read as a file of no enemies")
                    .c_str());
        m_loadStep = 1;
        // Reached after a refusal too, so the resource counts as loaded with empty tables.
        SetState(RSC_LOADED);
    }
}

void ZakoRsc::HandleDispose(int32_t) {
    m_entriesReachable = false;
}

SRsc* CreateZakoRsc() {
    return new (std::nothrow) ZakoRsc;
}
