/*
 * Thin wrappers give tests access to the private state of a running bomb without copying it. A
 * test wraps the bomb first, then passes the sequence or feathers it gets back to their own
 * wrappers; the wings are reached through the sequence. The wrappers hold bare references, so the
 * bomb has to outlive them.
 */
#pragma once
// What tests read of the ZALINE bomb and its parts: the sequence's phase, beam, circles
// and particle lists, the feathers and the wings.
#include "Game/Player/BZaline.h"

class BZalineProbe {
public:
    explicit BZalineProbe(BZaline& c) : m_c(c) {}
    uint8_t IsActive() const { return m_c.m_active; }
    BZaline::Sequence& GetSequence() { return m_c.m_sequence; }
    BZaline::Feathers& GetFeathers() { return m_c.m_feathers; }

private:
    BZaline& m_c;
};

class BZalineFeathersProbe {
public:
    explicit BZalineFeathersProbe(BZaline::Feathers& c) : m_c(c) {}
    int32_t GetLive() const { return m_c.m_live; }
    // The index goes straight to the array with no range check, so callers keep it from 0 to below
    // BZaline::kFeathers.
    BZaline::Feather& At(int32_t i) { return m_c.m_entries[i]; }

private:
    BZaline::Feathers& m_c;
};

class BZalineWingsProbe {
public:
    explicit BZalineWingsProbe(BZaline::Wings& c) : m_c(c) {}
    BZaline::Wing& At(int32_t i) { return m_c.m_wings[i]; }

private:
    BZaline::Wings& m_c;
};

class BZalineSequenceProbe {
public:
    explicit BZalineSequenceProbe(BZaline::Sequence& c) : m_c(c) {}
    int32_t GetPhase() const { return m_c.m_phase; }
    int32_t GetCounter() const { return m_c.m_counter; }
    float GetBeamWidth() const { return m_c.m_beamWidth; }
    float GetBeamScroll() const { return m_c.m_beamScroll; }
    HitCircle& GetCircle(int32_t i) { return m_c.m_circles[i]; }
    BZaline::BurstList& GetBurst() { return m_c.m_burst; }
    BZaline::RingList& GetRing() { return m_c.m_ring; }
    BZaline::ColumnList& GetColumn() { return m_c.m_column; }
    BZaline::Wings& GetWings() { return m_c.m_wings; }
    const SGpObj_PrimDT& GetStrip() const { return m_c.m_strip; }

private:
    BZaline::Sequence& m_c;
};
