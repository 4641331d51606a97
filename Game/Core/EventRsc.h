#pragma once
// The 'MES' resource: one talk script read whole from "<name>.mes" and used in place by the
// talk player, which reads it through a cursor bounded by GetSize.
#include "Vrek/Io/SFile.h"
#include "Vrek/Resource/SRsc.h"

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr uint32_t kRscTagMes = RscTag("MES"); // 0x4D4553

class EventRsc : public SRsc {
public:
    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleDispose(int32_t /*arg*/) override {}
    uint32_t GetType() const override { return kRscTagMes; }

    // The file image as read; null until loaded, and for a file that could not be read.
    virtual const uint8_t* GetData() const { return m_data; }
    // Bytes of the image; 0 while there is none.
    size_t GetSize() const { return m_data ? m_size : 0; }
    // The data path of the script file, for the reports.
    const std::string& GetPath() { return m_file.GetPath(); }

private:
    SFile m_file;
    int32_t m_loadStep = 0;
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
};

// The factory of the type 'MES'; null when memory runs out.
SRsc* CreateEventRsc();
