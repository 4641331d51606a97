#include "Game/hga/HgaRsc.h"

#include "Game/hga/HgaAnim.h"
#include "Vrek/Kernel/SDebug.h"

#include <new>
#include <string>

void StartGameFileRead(SRsc& rsc, SFile& file, const char* ext) {
    file.FreeBuffer();
    file.SetName((std::string(rsc.GetName()) + ext).c_str());
    const int32_t size = file.GetFileSize();
    if (size > 0) {
        // Groups given no arena answer null; the request then reads into its own buffer.
        if (void* buffer = rsc.AllocMem(uint32_t(size))) file.SetBuffer(buffer, size);
    }
    file.Read();
}

HgaRsc::HgaRsc() = default;
HgaRsc::~HgaRsc() = default;

void HgaRsc::HandleInit(int32_t) {
    m_poll = 0;
    StartGameFileRead(*this, m_file, ".hga");
    SetResult(0);
}

void HgaRsc::HandleMain(int32_t) {
    if (m_poll != 0) return;
    if (m_file.GetState() == FILE_FAILED) {
        LoadFailed("Game\\hga", 58);
        m_poll = 1;
    } else if (m_file.GetState() == FILE_DONE) {
        m_poll = 1;
        // It loads all the same: its users' Parse takes a damaged image as no frames. The
        // trace says which file that was.
        std::vector<const HgaFrame*> frames;
        if (const char* fault = HgaAnim::Index(GetData(), GetSize(), &frames))
            DebugTrace("%s(%d) : %s : %s: %s\n", "Game\\hga", __LINE__, "hga data error",
                       m_file.GetName().c_str(), fault);
        SetState(RSC_LOADED);
    }
}

SRsc* CreateHgaRsc() {
    return new (std::nothrow) HgaRsc;
}
