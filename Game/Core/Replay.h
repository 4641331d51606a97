#pragma once
// Input recording of one player side: one byte per frame, bit 7 - i for input counter i
// (set while the input is held), saved as one LZ block (level 1) in a ".rpd" file.
#include <cstdint>
#include <string>
#include <vector>

class Replay {
public:
    enum Mode : int32_t { kIdle = 0, kRecord = 1, kPlay = 2 };
    // The most frames a replay file may unpack to (about 77 hours at 60 frames a second):
    // a damaged header cannot make the reader allocate without bound.
    static constexpr uint32_t kMaxFrames = 16u << 20;

    Replay() = default;

    // Starts recording (mode 1) or playback (mode 2) of the file named by the data root
    // followed by name; a null name or another mode leaves the replay idle. A file that
    // cannot be played back traces "replay load error!" and leaves it idle.
    void Open(int32_t mode, const char* name);
    // Once per frame with the eight input counters (a null pointer skips that input):
    // records them, or overwrites them from the recording.
    void Frame(int32_t* c0, int32_t* c1, int32_t* c2, int32_t* c3, int32_t* c4, int32_t* c5,
               int32_t* c6, int32_t* c7);
    void Frame(int32_t* const (&counters)[8]);
    // When recording, writes the file; always leaves the replay idle. False when a
    // recording could not be written (traced "replay save error!"; the old file is kept).
    bool Save();

    int32_t GetMode() const { return m_mode; }
    const std::vector<uint8_t>& GetFrames() const { return m_frames; }

    // Where Open finds the data root: the I/O manager's while one exists, else this one
    // ("Data\Root" unless set).
    static void SetFallbackRoot(const char* root);

private:
    friend class ReplayProbe;

    bool Load();

    std::vector<uint8_t> m_frames;
    std::string m_path;
    int32_t m_mode = kIdle;
    int32_t m_frame = 0;
};

// The two replays of the program, by player side.
extern Replay g_Replays[2];

// Packs frame bytes as a replay file image (one LZ block at level 1); empty on failure.
std::vector<uint8_t> PackReplay(const std::vector<uint8_t>& frames);
// Unpacks a replay file image; false when it is not one whole valid block.
bool UnpackReplay(const void* image, size_t size, std::vector<uint8_t>& frames);
