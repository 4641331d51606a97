#pragma once
// The six record kinds of an enemy data file, as typed views of the file image. The words
// stay in the image as read (little-endian, 32 bits each); a reference the loader resolved
// lives in the view beside them, never in a 32-bit word. Views are made once by the loader
// and stay at their addresses until the resource is disposed, so callers keep pointers to
// them.
#include "Platform/PlatBytes.h"

#include <cstdint>

class ZakoRsc;

// Word access shared by the views.
class ZakoRecord {
public:
    int32_t Word(int32_t i) const { return static_cast<int32_t>(plat::LoadLe32(m_words + 4 * i)); }

protected:
    void SetWord(int32_t i, int32_t v) {
        plat::StoreLe32(m_words + 4 * i, static_cast<uint32_t>(v));
    }

    uint8_t* m_words = nullptr;
    friend class ZakoRsc;
    friend class BuiltInZakoDef;
    friend struct ZakoRecordAccess;
};

// A bullet pattern (11 words), handed to the bullet emitter.
class TamaRecord : public ZakoRecord {
public:
    static constexpr int32_t kWords = 11;
    // Kind 3 is never fired.
    static constexpr int32_t kNeverFired = 3;

    int32_t Kind() const { return Word(0); }
    // 1/512 turn; bits 16-19 carry the aim flag.
    int32_t Direction() const { return Word(1); }
    int32_t Count() const { return Word(2); }
    int32_t ShotKind() const { return Word(3); }
    int32_t SpeedMin() const { return Word(4); }
    int32_t SpeedMax() const { return Word(5); }
    int32_t Arc() const { return Word(6); }
    int32_t Volleys() const { return Word(7); }
    int32_t Turn() const { return Word(8); }
    int32_t Interval() const { return Word(9); }
    int32_t Jitter() const { return Word(10); }
};

// One entry of a fire list. The records of a list follow each other in memory, so the
// next one is this + 1; the list's terminator is the record without a pattern.
class FireRecord : public ZakoRecord {
public:
    static constexpr int32_t kWords = 4;

    // In the terminator: -1 the list ends, else the frames before it starts again.
    int32_t Time() const { return Word(0); }
    int32_t Muzzle() const { return Word(1); }
    // The enemies reset a muzzle index their type does not have; every user of the record
    // sees the change.
    void SetMuzzle(int32_t muzzle) { SetWord(1, muzzle); }
    int32_t Cycles() const { return Word(2); }
    // Null in the terminator.
    const TamaRecord* Tama() const { return m_tama; }
    bool IsEnd() const { return m_tama == nullptr; }

private:
    const TamaRecord* m_tama = nullptr;
    friend class ZakoRsc;
};

// A movement command: opcode, fire delay and the opcode's parameters.
class MoveCommand : public ZakoRecord {
public:
    static constexpr int32_t kOpcodes = 11;
    static constexpr int32_t kMaxWords = 12;
    // The command's length in words, opcode word included; 0 for an opcode outside 0..10.
    static int32_t LengthOf(int32_t opcode);

    int32_t Opcode() const { return Word(0); }
    int32_t FireDelay() const { return Word(1); }
    int32_t WordCount() const { return LengthOf(Opcode()); }
    // Parameter i (word 2 + i); 0 past the command's end.
    int32_t Param(int32_t i) const { return i >= 0 && i + 2 < WordCount() ? Word(2 + i) : 0; }
};

// An enemy definition (10 words).
class ZakoDef : public ZakoRecord {
public:
    static constexpr int32_t kWords = 10;
    // A scaled hit-point value that never decreases.
    static constexpr int32_t kInvulnerableHp = 0x80000;

    int32_t Type() const { return Word(0); }
    // Never null: a definition without a command has the built-in all-zero one.
    const MoveCommand* Move() const { return m_move; }
    // Never null: a definition without a fire list has the built-in one that never fires.
    FireRecord* Fire() const { return m_fire; }
    int32_t Score() const { return Word(3); }
    int32_t Hp() const { return Word(4); }
    int32_t SizeClass() const { return Word(5); }
    int32_t AimMode() const { return Word(7); }
    int32_t AimAngle() const { return Word(8); }
    int32_t AimDelay() const { return Word(9); }

private:
    const MoveCommand* m_move = nullptr;
    FireRecord* m_fire = nullptr;
    friend class ZakoRsc;
    friend class BuiltInZakoDef;
};

// One spawn of a group's timeline; the entries of a group follow each other in memory and
// end with the one whose frame is -1.
class GroupEntry : public ZakoRecord {
public:
    static constexpr int32_t kWords = 4;
    static constexpr int32_t kEnd = -1;

    int32_t Frame() const { return Word(0); }
    // Null: the entry spawns nothing.
    const ZakoDef* Def() const { return m_def; }
    // Pixels right of the centre, or a placement flag in bits 16-19.
    int32_t X() const { return Word(2); }
    // Pixels above the centre (the file's y points up), or a placement flag.
    int32_t Y() const { return Word(3); }

private:
    const ZakoDef* m_def = nullptr;
    friend class ZakoRsc;
};

// One step of an entry list; the steps follow each other in memory and end with code -1.
class EntryRecord : public ZakoRecord {
public:
    static constexpr int32_t kWords = 2;
    static constexpr int32_t kEnd = -1;       // the list ends here
    static constexpr int32_t kWaitClear = -2; // the next step waits for a clear screen

    // The first entry of the step's group; null: the step starts nothing.
    const GroupEntry* Group() const { return m_group; }
    int32_t Code() const { return Word(1); }

private:
    const GroupEntry* m_group = nullptr;
    friend class ZakoRsc;
};
