#pragma once
// The 'SND' resource: a sound bank built from a text list (".sr") that names one WAV file
// per line. INIT reads the list; MAIN then reads one WAV file per completed read and turns
// each into a platform buffer and a voice; DISPOSE releases everything.
//
// List lines: name [SP+ ["-"]attenuation [SP+ loopStart SP+ loopEnd]], where a byte
// counts as printable when, read as a signed 8-bit number, it is at least 32; anything
// else ends the line. Loop points are sample frames; loopEnd 0 means the end of the data.
// An entry is streamed exactly when all three numbers are present (and its loop segment
// is not empty once clamped to the data).
#include "Sound/playsound.h"
#include "Vrek/Io/SFile.h"
#include "Vrek/Resource/SRscMan.h"
#include "Vrek/Resource/SRsc_Sound.h"

#include <cstdint>
#include <memory>
#include <string>

class SRsc_Sound_Ex : public SRsc_Sound {
public:
    // The list text's limit: a longer list fails its read.
    static constexpr int32_t kListBytes = 65536;
    // The "data" chunk is looked for among this many chunk headers after the format chunk.
    static constexpr int32_t kMaxChunks = 8;
    // Names are read as by "%259s".
    static constexpr size_t kMaxName = 259;
    // Source name of the loader's traces.
    static constexpr const char* kTraceSource = "Vrek\\Resource\\Win\\SRsc_Sound_Ex";

    enum LoadState : int32_t {
        LOAD_FAILED = -1,
        LOAD_LIST = 0,
        LOAD_WAVE = 1,
        LOAD_DONE = 2,
    };

    SRsc_Sound_Ex() = default;
    ~SRsc_Sound_Ex() override;

    // The resource manager's create function for 'SND'.
    static SRsc* Create();

    uint32_t GetType() const override { return kRscTagSound; }
    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleDispose(int32_t arg) override;

    int32_t VoiceCount() const { return m_count.load(std::memory_order_acquire); }
    // The data path of the list file, for the reports.
    const std::string& GetListPath() { return m_listFile.GetPath(); }
    // Entry i, null outside 0..count-1.
    SoundVoice* VoiceAt(int32_t i) { return i >= 0 && i < VoiceCount() ? &m_voices[i] : nullptr; }

    // The options of one list line as the loader reads them (exposed for tests).
    struct LineOptions {
        std::string name;
        uint32_t attenuation = 0;
        int32_t numbers = 0; // how many of attenuation, loopStart, loopEnd were read
        int32_t loopStart = 0;
        int32_t loopEnd = 0;
    };
    static LineOptions ParseLine(const char* p, const char* end);
    // Skips the current word and the spaces after it: the next printable byte of the line,
    // or null at a non-printable byte or at the end.
    static const char* NextTokenOnLine(const char* p, const char* end);
    // The first printable byte of the next line, or null at the end of the text.
    static const char* NextLine(const char* p, const char* end);

    // What the loader reads of a WAV image: "RIFF", "WAVE" and "fmt " at their offsets, a
    // format chunk of at least 16 bytes, and the "data" chunk among the first kMaxChunks
    // chunks after it (no pad bytes skipped); every size is checked against the image.
    // The format is built from the channels, rate and bits.
    struct WaveData {
        plat::WAVEFORMATEX format;
        const uint8_t* data = nullptr;
        uint32_t bytes = 0;
    };
    static bool ParseWaveFile(const uint8_t* image, size_t size, WaveData* out);

private:
    friend class SRsc_Sound_ExProbe;

    void Fail(int32_t line);
    void FailUnplayable(int32_t line);
    void ReleaseVoices();
    // Starts the read of the WAV file of the cursor's line.
    void ReadWave();
    // Builds the voice of the cursor's line from the WAV file read; false on failure.
    bool AddVoice();

    int32_t m_loadState = LOAD_LIST;
    const char* m_cursor = nullptr;
    const char* m_textEnd = nullptr;
    std::string m_directory;
    SFile m_listFile;
    SFile m_waveFile;
    std::unique_ptr<char[]> m_text;
    std::unique_ptr<SoundVoice[]> m_voices;
    int32_t m_capacity = 0;
    std::atomic<int32_t> m_count{0};
};
