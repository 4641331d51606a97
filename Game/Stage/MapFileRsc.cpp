/*
 * Drives a map file from read to parsed lists as a small state machine stepped by MAIN, and gives
 * the parsers a bounds-checked cursor over the bytes. The derived reader supplies Load and
 * ReleaseData, and hears of the outcome through OnLoaded or OnFailed.
 */
#include "Game/Stage/MapFileRsc.h"

#include "Game/Stage/LoadTicks.h"
#include "Game/hga/HgaRsc.h"
#include "Platform/PlatBytes.h"
#include "Vrek/Kernel/SDebug.h"

#include <cstring>

void MapFileRsc::HandleInit(int32_t) {
    m_loadStep = kStepReading;
    StartGameFileRead(*this, m_file, m_ext);
    SetResult(0);
}

void MapFileRsc::HandleMain(int32_t) {
    if (m_loadStep == kStepReading) {
        const int32_t state = m_file.GetState();
        if (state == FILE_FAILED) {
            LoadFailed(m_source, m_readLine);
            m_loadStep = kStepFailed;
            OnFailed();
        } else if (state == FILE_DONE) {
            const int32_t size = m_file.GetSize();
            const auto* bytes = static_cast<const uint8_t*>(m_file.GetData());
            // The load clock is asked around the parse; nothing keeps its answers.
            GetLoadTicks(0);
            // The size is tested before the cast, since a negative one would turn into a huge
            // size_t.
            const bool loaded = bytes && size >= 0 && Load(bytes, static_cast<size_t>(size));
            GetLoadTicks(1);
            if (loaded) {
                m_loadStep = kStepParsed;
            } else {
                // May follow a Reject that has already released the lists, so ReleaseData must
                // cope with a second call.
                ReleaseData();
                SetState(RSC_FAILED);
                m_loadStep = kStepFailed;
                OnFailed();
            }
            // The lists hold everything the game reads; the image is not kept.
            m_file.FreeBuffer();
        }
    } else if (m_loadStep == kStepParsed) {
        SetState(RSC_LOADED);
        m_loadStep = kStepDone;
        // Runs after the state and step are set, so the hook sees a finished resource.
        OnLoaded();
    }
}

void MapFileRsc::HandleDispose(int32_t) {
    ReleaseData();
}

bool MapFileRsc::Reject(int32_t line, const char* what) {
    DebugTrace("%s(%d) : %s : %s%s\n", m_source, line, what, GetName(), m_ext);
    ReleaseData();
    return false;
}

const uint8_t* MapBytes::Take(size_t n) {
    // Compared with the bytes left instead of adding n to the position, which could overflow.
    if (n > Left()) return nullptr;
    const uint8_t* p = m_bytes + m_at;
    m_at += n;
    return p;
}

bool MapBytes::U32(uint32_t* out) {
    const uint8_t* p = Take(4);
    if (!p) return false;
    *out = plat::LoadLe32(p);
    return true;
}

bool MapBytes::I32(int32_t* out) {
    uint32_t u = 0;
    if (!U32(&u)) return false;
    *out = static_cast<int32_t>(u);
    return true;
}

bool MapBytes::F32(float* out) {
    uint32_t u = 0;
    if (!U32(&u)) return false;
    // Copies the bit pattern without an aliasing cast: 0x3F800000 becomes 1.0.
    std::memcpy(out, &u, 4);
    return true;
}
