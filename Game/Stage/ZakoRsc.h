#pragma once
// Enemy data files ".zr" (resource type 'ZAK'): bullet patterns, fire lists, movement
// commands, enemy definitions, spawn groups and entry lists. The file is read whole, its
// six sections are found and every index is resolved once into the record views of
// ZakoRecords.h; the image stays in memory with the resource, and the enemies write the
// muzzle indices of its fire records.
//
// Damaged files are refused whole: a count over its table's limit, a section or list that
// runs past the end, a wrong section tag, an unknown movement opcode or a list without
// its terminator leaves the resource ready but empty, as a file with the wrong magic does.
// An index that names no record becomes none. A refused file read by the resource is
// named once on stderr too: the game plays on without its enemies.
#include "Game/Stage/ZakoRecords.h"
#include "Vrek/Io/SFile.h"
#include "Vrek/Resource/SRsc.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ZakoRsc : public SRsc {
public:
    static constexpr uint32_t kMagic = 0x5A414B52;
    static constexpr int32_t kHeaderSize = 28;
    // The sizes of the resolution tables.
    static constexpr int32_t kMaxTama = 256;
    static constexpr int32_t kMaxFire = 128;
    static constexpr int32_t kMaxMove = 256;
    static constexpr int32_t kMaxZdef = 256;
    static constexpr int32_t kMaxGroup = 256;

    ZakoRsc();
    ~ZakoRsc() override;

    uint32_t GetType() const override { return RscTag("ZAK"); }
    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleDispose(int32_t arg) override;

    // What a completed read does with its bytes: checks the magic, parses and links. The
    // image is the caller's and must outlive the records (the resource's own read keeps
    // its buffer until disposal). True when the records were linked.
    bool Load(uint8_t* image, size_t size);

    // Pattern i; null for an index the file does not have.
    const TamaRecord* Tama(int32_t i) const;
    const TamaRecord* TamaSection() const { return Tama(0); }
    int32_t TamaCount() const { return static_cast<int32_t>(m_tama.size()); }
    // Definition i; null for an index the file does not have.
    const ZakoDef* Def(int32_t i) const {
        return i >= 0 && i < static_cast<int32_t>(m_zdef.size()) ? &m_zdef[static_cast<size_t>(i)]
                                                                 : nullptr;
    }
    // Entry list 0 or 1; the built-in empty list when no file is linked, after disposal
    // and for a list the file does not have.
    const EntryRecord* GetEntryList(int32_t i) const;

    // The built-in records: the empty entry list {none, -1}, the all-zero command, the
    // fire list of one terminator with time -1, and the never-fired pattern that stands
    // for a pattern index the file does not have.
    static const EntryRecord* EmptyEntryList();
    static const MoveCommand* ZeroMove();
    static FireRecord* SilentFireList();
    static const TamaRecord* NeverFiredTama();

private:
    // Tests read the state below through it.
    friend class ZakoRscProbe;

    // The section offsets and record views; false (with a trace) for a damaged file.
    bool Parse();
    void Link();
    void Clear();
    bool Reject(const char* what);

    SFile m_file;
    const char* m_refusal = nullptr; // why the last Load refused its file
    uint8_t* m_image = nullptr;
    size_t m_size = 0;
    int32_t m_loadStep = 0;
    bool m_entriesReachable = false;

    std::vector<TamaRecord> m_tama;
    // Every record of every list in file order; list i starts at m_fireStart[i].
    std::vector<FireRecord> m_fire;
    std::vector<int32_t> m_fireStart;
    std::vector<MoveCommand> m_move;
    std::vector<ZakoDef> m_zdef;
    std::vector<GroupEntry> m_group;
    std::vector<int32_t> m_groupStart;
    std::vector<EntryRecord> m_entry;
    // Where entry lists 0 and 1 start in m_entry; -1 for a list the file does not have.
    int32_t m_entryStart[2] = {-1, -1};
};

// The factory of the type 'ZAK'; null when memory runs out.
SRsc* CreateZakoRsc();
