/*
 * Starts reading the script file, then polls it from HandleMain until the read succeeds or fails.
 * The image is not copied: m_data points to the data held by m_file.
 */
#include "Game/Core/EventRsc.h"

#include "Game/hga/HgaRsc.h"

#include <new>

void EventRsc::HandleInit(int32_t) {
    m_data = nullptr;
    m_size = 0;
    m_loadStep = 0;
    StartGameFileRead(*this, m_file, ".mes");
    SetResult(0);
}

void EventRsc::HandleMain(int32_t) {
    if (m_loadStep != 0) return;
    if (m_file.GetState() == FILE_FAILED) {
        LoadFailed(".\\Game\\EventRsc", 79);
        // Ends the polling, so a failure is reported once.
        m_loadStep = 1;
    } else if (m_file.GetState() == FILE_DONE) {
        m_data = static_cast<const uint8_t*>(m_file.GetData());
        m_size = m_file.GetSize() > 0 ? static_cast<size_t>(m_file.GetSize()) : 0;
        m_loadStep = 1;
        SetState(RSC_LOADED);
    }
}

SRsc* CreateEventRsc() {
    return new (std::nothrow) EventRsc;
}
