#pragma once
// The 'HGA' resource: one ".hga" animation image read whole into memory and used in place
// (HgaAnim::Parse on GetData, GetSize).
#include "Vrek/Io/SFile.h"
#include "Vrek/Resource/SRsc.h"

#include <cstddef>
#include <cstdint>

inline constexpr uint32_t kRscTagHga = RscTag("HGA"); // 0x484741

// Reads "<name>.hga" into a buffer of the resource group (or of the file request when the
// group has no memory) and is loaded once the read is done. A file that cannot be read
// traces "resource open error" and fails the resource, so no load waits on it.
class HgaRsc : public SRsc {
public:
    HgaRsc();
    ~HgaRsc() override;
    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleDispose(int32_t /*arg*/) override {}
    uint32_t GetType() const override { return kRscTagHga; }

    // The ".hga" image; meaningful once the resource is loaded.
    const void* GetData() const { return m_file.GetData(); }
    size_t GetSize() const { return m_file.GetData() ? size_t(m_file.GetSize()) : 0; }

private:
    SFile m_file;
    int32_t m_poll = 0; // 0 while the read is watched, then 1
};

// Starts the read of a game file resource: the resource name plus ext, into a buffer of
// the resource's group when it has one. Shared by the animation resources.
void StartGameFileRead(SRsc& rsc, SFile& file, const char* ext);

// The factory of the type 'HGA'; null when memory runs out.
SRsc* CreateHgaRsc();
