#pragma once
// What a replay must reproduce, folded into one word a frame. The core folds the game's
// frame counter, the random generator's state, the scene, the pads as the two sides read
// them and each side's score, lives and bomb stock; every subsystem adds its live records
// (enemies, shots, items, bosses) through a source it registers from its install
// function. Two runs whose words agree frame by frame played the same game; the tally
// beside the word says in a few numbers where they parted.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class StateDigest {
public:
    // A source folds its records with Add and may show a few totals with Tally.
    using Source = std::function<void(StateDigest& digest)>;

    // Sources are folded in the order they were added, after the core's state; a source
    // added again under its name replaces the old one (an install may run twice).
    void AddSource(std::string name, Source source);
    void ClearSources() { m_sources.clear(); }

    // The word of the state as it stands now (the tally is rebuilt with it).
    uint32_t Compute();
    // "name=value" pairs separated by spaces.
    const std::string& Tally() const { return m_tally; }

    // Folds one value into the word.
    void Add(uint32_t value);
    void Add(int32_t value) { Add(static_cast<uint32_t>(value)); }
    void Add(float value);
    // Folds the value and shows it in the tally.
    void Tally(const char* name, int32_t value);
    // Shows a value already folded, in the tally's own form (hex state, per-side pairs).
    void TallyText(const char* name, const std::string& text);
    // Folds and shows the number of live elements of a pool (0 while it is not built).
    template <class Pool> void TallyLive(const char* name, Pool* pool) {
        Tally(name, pool ? pool->Capacity() - pool->FreeCount() : 0);
    }

private:
    friend class StateDigestProbe;

    void AddCore();

    struct Entry {
        std::string name;
        Source source;
    };
    std::vector<Entry> m_sources;
    uint32_t m_word = 0;
    std::string m_tally;
};

// The program's one digest.
StateDigest& GetStateDigest();

// A pad's eight game inputs as a replay frame byte: input word i held sets bit 7 - i (up,
// down, left, right, shot, bomb, rapid shot, hi-tension).
uint8_t PadFrameByte(int32_t* inputWords);
